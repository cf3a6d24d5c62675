#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QPointer>
#include <QVariant>
#include <memory>

#include "app/controls/DrawnView.h"
#include "app/viewmodels/DocumentEntry.h"
#include "app/viewmodels/ProductDetailsViewModel.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart::controls {

// A product's documents as two-column rows under a bold title: the document's title on the left
// and the same link text on the right of every row; a tap on a link reports the row's document
// through valueTapped. While the view model loads a document a busy box shows above the title.
//
// The rows follow the Documents of the first binding context that is a ProductDetailsViewModel,
// from then on for the life of the view (a later binding context is not followed): documents
// added afterwards are appended in order, and a reset of the collection (a reload) shows what it
// holds then instead of adding to the rows shown before. Documents the collection held when the
// view began to follow it, and removals, moves and replacements, leave the rows as they are.
//
// Drawn by DetailRowsViewChrome.qml. UI thread.
class DetailRowsView : public brevinkart::controls::DrawnView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* bindingContext READ BindingContext WRITE SetBindingContext NOTIFY BindingContextChanged)
    Q_PROPERTY(bool isLoading READ IsLoading NOTIFY IsLoadingChanged)
    // The rows as a list model, typed QObject for QML's tools, which know no QAbstractItemModel.
    Q_PROPERTY(QObject* rows READ RowsObject CONSTANT)
    Q_PROPERTY(int rowCount READ RowCount NOTIFY RowCountChanged)

public:
    using RowCollection = toolkit::ObservableCollection<DocumentEntry>;

    explicit DetailRowsView(QQuickItem* parent = nullptr);
    ~DetailRowsView() override;

    QObject* BindingContext() const { return bindingContext_; }
    void SetBindingContext(QObject* context);
    // The binding context when it is a ProductDetailsViewModel, else none.
    ProductDetailsViewModel* ViewModel() const { return qobject_cast<ProductDetailsViewModel*>(bindingContext_); }
    // Whether the view has begun to follow a view model (it never follows another one).
    bool IsSubscribed() const { return subscribed_; }
    // The busy box shows: the binding context is loading a document.
    bool IsLoading() const { return ViewModel() && ViewModel()->IsDocumentLoading(); }

    // The documents shown, one a row, in order.
    const RowCollection& Rows() const { return rows_; }
    QAbstractItemModel* RowsModel() const { return rowsModel_.get(); }
    QObject* RowsObject() const { return rowsModel_.get(); }
    int RowCount() const { return rows_.Count(); }

    // A tap on the link of row `row`: valueTapped with that row's document. A row that is not
    // shown reports nothing.
    void RaiseValueTapped(int row);
    Q_INVOKABLE void tapValue(int row) { RaiseValueTapped(row); }

Q_SIGNALS:
    void BindingContextChanged();
    void IsLoadingChanged();
    void RowCountChanged();
    // The tapped row's DocumentEntry.
    void valueTapped(const QVariant& item);

private:
    void Follow(ProductDetailsViewModel& viewModel);
    void StopFollowing();
    void OnRowsChanged(const toolkit::CollectionChangedEventArgs<DocumentEntry>& change);

    QPointer<QObject> bindingContext_;
    RowCollection rows_;
    std::unique_ptr<toolkit::ListModelAdapter> rowsModel_;
    bool subscribed_ = false;
    ProductDetailsViewModel::DocumentCollection* followed_ = nullptr;  // none once it is gone
    toolkit::Event<const toolkit::CollectionChangedEventArgs<DocumentEntry>&>::Handle changedHandle_ = 0;
    toolkit::Event<>::Handle destroyedHandle_ = 0;
};

}  // namespace brevinkart::controls
