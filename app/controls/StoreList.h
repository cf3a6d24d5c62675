#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include "app/controls/ListItemEventArgs.h"

namespace brevinkart::controls {

// The list of stores: one row per StoreItem of `items` (a view model's store list model, whose
// `modelData` role holds each StoreItem). Each row is a StoreCell bound to its item, 50 high, or
// 65 with the status line while `showStatus` is set; changing the flag changes every row at once.
// A row whose cell has been bound raises ItemAppearing (also when a cell is reused after
// scrolling); a tapped row raises ItemSelected and stays selected until the page selects
// another or clears `selectedRow`, or until that row leaves the list (a rebuilt list selects
// nothing).
//
// `items` is a shared, never-changed empty list until one is set; setting another (or null,
// which restores the empty one) re-points the rows at once. The events build their arguments
// only for a connected receiver. Drawn by StoreListChrome.qml. Owner: the page; UI thread.
class StoreList : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* items READ Items WRITE SetItems NOTIFY ItemsChanged)
    Q_PROPERTY(bool showStatus READ ShowStatus WRITE SetShowStatus NOTIFY ShowStatusChanged)
    Q_PROPERTY(int selectedRow READ SelectedRow WRITE SetSelectedRow NOTIFY SelectedRowChanged)

public:
    // Row heights without and with the status line.
    static constexpr int PlainRowHeight = 50;
    static constexpr int StatusRowHeight = 65;

    explicit StoreList(QQuickItem* parent = nullptr);
    ~StoreList() override;

    // The list of every store list that was not given one: empty, the same object for all.
    static QAbstractItemModel* DefaultItems();

    QAbstractItemModel* Items() const;
    void SetItems(QAbstractItemModel* items);
    bool ShowStatus() const { return showStatus_; }
    void SetShowStatus(bool value);
    int SelectedRow() const { return selectedRow_; }
    void SetSelectedRow(int row);

    static int RowHeight(bool showStatus) { return showStatus ? StatusRowHeight : PlainRowHeight; }

    void RaiseItemSelected(const QVariant& item);
    void RaiseItemAppearing(const QVariant& item);

    // From the drawing: a tap on `row` (selects it), a cell bound to `item`.
    Q_INVOKABLE void rowTapped(int row);
    Q_INVOKABLE void cellBound(QObject* item);

    // The drawing, once the list has been in a window.
    QQuickItem* Chrome() const { return chrome_; }

Q_SIGNALS:
    void ItemsChanged();
    void ShowStatusChanged();
    void SelectedRowChanged();
    void ItemSelected(QObject* sender, const brevinkart::controls::ItemSelectedEventArgs& args);
    void ItemAppearing(QObject* sender, const brevinkart::controls::ItemAppearingEventArgs& args);

protected:
    void componentComplete() override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void CreateChrome();
    void FollowSelectedRow();

    QPointer<QAbstractItemModel> items_;
    QList<QMetaObject::Connection> itemConnections_;
    bool showStatus_ = false;
    int selectedRow_ = -1;
    QQuickItem* chrome_ = nullptr;
};

}  // namespace brevinkart::controls
