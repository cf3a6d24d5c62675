#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPointer>
#include <QVariant>

#include "app/controls/DrawnView.h"
#include "app/controls/VariantGridModel.h"
#include "app/viewmodels/ProductDetailsViewModel.h"

namespace brevinkart::controls {

// A product's variants as a table under a heading (see VariantGridModel): the current product's
// label names over the columns, one row per related product, the current product's row
// highlighted in every cell. A tap on any cell of a row reports that row's product through
// itemTapped.
//
// The table follows the RelatedProducts of the first binding context that is a
// ProductDetailsViewModel, with its Product as the current product, for the life of the view (a
// later binding context is not followed).
//
// Drawn by KeyValueGridViewChrome.qml. UI thread.
class KeyValueGridView : public brevinkart::controls::DrawnView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* bindingContext READ BindingContext WRITE SetBindingContext NOTIFY BindingContextChanged)
    Q_PROPERTY(brevinkart::controls::VariantGridModel* grid READ Grid CONSTANT)
    Q_PROPERTY(QColor highlightColor READ HighlightColor CONSTANT)

public:
    explicit KeyValueGridView(QQuickItem* parent = nullptr);
    ~KeyValueGridView() override;

    QObject* BindingContext() const { return bindingContext_; }
    void SetBindingContext(QObject* context);
    // The binding context when it is a ProductDetailsViewModel, else none.
    ProductDetailsViewModel* ViewModel() const { return qobject_cast<ProductDetailsViewModel*>(bindingContext_); }
    bool IsSubscribed() const { return subscribed_; }
    VariantGridModel* Grid() const { return grid_; }
    static QColor HighlightColor();

    // A tap on a cell of row `row`: itemTapped with that row's product. A row that is not shown
    // reports nothing.
    void RaiseItemTapped(int row);
    Q_INVOKABLE void tapRow(int row) { RaiseItemTapped(row); }

Q_SIGNALS:
    void BindingContextChanged();
    // The tapped row's Product, as a value.
    void itemTapped(const QVariant& item);

private:
    QPointer<QObject> bindingContext_;
    VariantGridModel* grid_;
    bool subscribed_ = false;
};

}  // namespace brevinkart::controls
