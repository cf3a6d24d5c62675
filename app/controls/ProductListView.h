#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include "app/controls/ListItemEventArgs.h"
#include "app/controls/ProductListModel.h"

namespace brevinkart::controls {

// The list of products: one swipeable row per product of `items` (a view model's product list
// model). Tapping a row raises ItemSelected, a row whose cell has been bound raises
// ItemAppearing (each time a cell is bound: created, or reused for another row after
// scrolling), and the button that swiping a row to the left reveals raises ItemActionRequested
// and closes the row again. One row at most is swiped open; opening another closes it, and a
// cell that leaves the screen closes too. No row stays highlighted after a tap.
//
// `items` is shared, never-changed empty list until one is set; setting another list (or
// null, which restores the empty one) re-points the rows at once. The rows are computed by
// `rows` (ProductListModel).
//
// The events build their arguments only for a connected receiver. Drawn by
// ProductListViewChrome.qml. Owner: the page that places it; UI thread.
class ProductListView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* items READ Items WRITE SetItems NOTIFY ItemsChanged)
    Q_PROPERTY(brevinkart::controls::ProductListModel* rows READ Rows CONSTANT)
    Q_PROPERTY(int openRow READ OpenRow NOTIFY OpenRowChanged)
    Q_PROPERTY(QString actionText READ ActionText CONSTANT)

public:
    explicit ProductListView(QQuickItem* parent = nullptr);
    ~ProductListView() override;

    // The list of every view that was not given one: empty, and the same object for all.
    static QAbstractItemModel* DefaultItems();

    QAbstractItemModel* Items() const;
    void SetItems(QAbstractItemModel* items);
    ProductListModel* Rows() const { return rows_; }

    // The row whose action button is shown; -1 when none.
    int OpenRow() const { return openRow_; }
    // The title of the action button.
    static QString ActionText();

    void RaiseItemSelected(const QVariant& item);
    void RaiseItemAppearing(const QVariant& item);
    void RaiseItemActionRequested(const QVariant& item);

    // From the drawing, by row: a tap, a bound cell, the action button.
    Q_INVOKABLE void raiseItemSelected(int row);
    Q_INVOKABLE void raiseItemAppearing(int row);
    Q_INVOKABLE void raiseItemActionRequested(int row);
    // From the drawing: `row` was swiped open (any other open row closes), or closed.
    Q_INVOKABLE void swipeOpened(int row);
    Q_INVOKABLE void swipeClosed(int row);

    // The drawing, once the view has been in a window.
    QQuickItem* Chrome() const { return chrome_; }

Q_SIGNALS:
    void ItemsChanged();
    void OpenRowChanged();
    void ItemSelected(QObject* sender, const brevinkart::controls::ItemSelectedEventArgs& args);
    void ItemAppearing(QObject* sender, const brevinkart::controls::ItemAppearingEventArgs& args);
    void ItemActionRequested(QObject* sender, const brevinkart::controls::ItemActionEventArgs& args);

protected:
    void componentComplete() override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QVariant ItemAt(int row) const;
    void SetOpenRow(int row);
    void CreateChrome();

    QPointer<QAbstractItemModel> items_;
    ProductListModel* rows_ = nullptr;
    int openRow_ = -1;
    QQuickItem* chrome_ = nullptr;
};

}  // namespace brevinkart::controls
