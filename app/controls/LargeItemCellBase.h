#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>

#include "app/viewmodels/ProductListItemViewModel.h"
#include "app/viewmodels/ProductListViewModel.h"  // the row header uses it inline

namespace toolkit {
class Command;
}

namespace brevinkart::controls {

// What the saved list's row cell does; LargeItemCell.qml draws it. Each row the cell is given
// (a new one or one a list reuses the cell for) is asked for its stock status at once, without
// waiting, and the cell lays itself out anew for it. Taps run the row's commands, each only when
// it can execute: the picture ticks the row off, the texts open the product, the action icon
// removes the row. UI thread.
class LargeItemCellBase : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(brevinkart::ProductListItemViewModel* row READ Row WRITE SetRow NOTIFY RowChanged)
    Q_PROPERTY(QUrl actionIcon READ ActionIcon CONSTANT)
    Q_PROPERTY(QColor priceColor READ PriceColor CONSTANT)
    Q_PROPERTY(QColor firstBadgeColor READ FirstBadgeColor CONSTANT)
    Q_PROPERTY(QColor secondBadgeColor READ SecondBadgeColor CONSTANT)

public:
    // The quantity an emptied entry shows again.
    static QString DefaultQuantityText();

    explicit LargeItemCellBase(QQuickItem* parent = nullptr);

    ProductListItemViewModel* Row() const { return row_; }
    void SetRow(ProductListItemViewModel* row);

    static QUrl ActionIcon();
    static QColor PriceColor();
    static QColor FirstBadgeColor();
    static QColor SecondBadgeColor();

    // Runs the command when there is one and it can execute now; answers whether it ran.
    static bool RunIfAllowed(toolkit::Command* command);

    Q_INVOKABLE void tapPicture();
    Q_INVOKABLE void tapRow();
    Q_INVOKABLE void tapIcon();
    // The text a quantity entry keeps when editing ends: the default quantity for an empty one.
    Q_INVOKABLE QString restoredQuantity(const QString& text) const;
    // The address of an icon file name; nothing for no name.
    Q_INVOKABLE QUrl iconUrl(const QString& fileName) const;

Q_SIGNALS:
    void RowChanged();

private:
    QPointer<ProductListItemViewModel> row_;
};

}  // namespace brevinkart::controls
