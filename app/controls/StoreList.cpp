#include "app/controls/StoreList.h"

#include <QMetaMethod>
#include <QQmlEngine>

#include "app/controls/FixedEmptyModel.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace brevinkart::controls {

StoreList::StoreList(QQuickItem* parent) : QQuickItem(parent) { FollowSelectedRow(); }

// The drawing's bindings read this list; it goes first.
StoreList::~StoreList() {
    delete chrome_;
    chrome_ = nullptr;
}

QAbstractItemModel* StoreList::DefaultItems() {
    // Made once, never changed, never deleted: every list without items of its own shows it.
    static auto* const items = new FixedEmptyModel();
    return items;
}

QAbstractItemModel* StoreList::Items() const { return items_ ? items_.data() : DefaultItems(); }

void StoreList::SetItems(QAbstractItemModel* items) {
    if (!items) items = DefaultItems();
    if (items == Items()) return;
    for (const auto& connection : itemConnections_) disconnect(connection);
    itemConnections_.clear();
    items_ = items;
    SetSelectedRow(-1);
    FollowSelectedRow();
    Q_EMIT ItemsChanged();
}

// The selection stays with its store: rows put in or taken out before it move it, and once its
// own row goes (a list rebuilt in another order) nothing is selected, rather than whichever
// store comes to stand at that index.
void StoreList::FollowSelectedRow() {
    QAbstractItemModel* items = Items();
    itemConnections_.append(
        connect(items, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
            if (parent.isValid() || selectedRow_ < 0 || first > selectedRow_) return;
            SetSelectedRow(selectedRow_ + (last - first + 1));
        }));
    itemConnections_.append(
        connect(items, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent, int first, int last) {
            if (parent.isValid() || selectedRow_ < first) return;
            SetSelectedRow(selectedRow_ > last ? selectedRow_ - (last - first + 1) : -1);
        }));
    const auto clear = [this] { SetSelectedRow(-1); };
    itemConnections_.append(connect(items, &QAbstractItemModel::modelReset, this, clear));
    itemConnections_.append(connect(items, &QAbstractItemModel::rowsMoved, this, clear));
    itemConnections_.append(connect(items, &QAbstractItemModel::layoutChanged, this, clear));
}

void StoreList::SetShowStatus(bool value) {
    if (value == showStatus_) return;
    showStatus_ = value;
    Q_EMIT ShowStatusChanged();
}

void StoreList::SetSelectedRow(int row) {
    if (row == selectedRow_) return;
    selectedRow_ = row;
    Q_EMIT SelectedRowChanged();
}

void StoreList::RaiseItemSelected(const QVariant& item) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&StoreList::ItemSelected))) return;
    Q_EMIT ItemSelected(this, ItemSelectedEventArgs{item});
}

void StoreList::RaiseItemAppearing(const QVariant& item) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&StoreList::ItemAppearing))) return;
    Q_EMIT ItemAppearing(this, ItemAppearingEventArgs{item});
}

void StoreList::rowTapped(int row) {
    QAbstractItemModel* items = Items();
    if (row < 0 || row >= items->rowCount()) return;
    const int role = items->roleNames().key(QByteArrayLiteral("modelData"), Qt::DisplayRole);
    SetSelectedRow(row);
    RaiseItemSelected(items->data(items->index(row, 0), role));
}

void StoreList::cellBound(QObject* item) {
    if (item) RaiseItemAppearing(QVariant::fromValue(item));
}

void StoreList::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window) CreateChrome();
}

void StoreList::componentComplete() {
    QQuickItem::componentComplete();
    CreateChrome();
}

// Made before the next frame, once the list is in a window and complete.
void StoreList::CreateChrome() {
    if (!chrome_ && window() && isComponentComplete()) polish();
}

void StoreList::updatePolish() {
    QQuickItem::updatePolish();
    if (chrome_ || !window()) return;
    chrome_ = toolkit::ui::CreateItem(
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Controls"), QStringLiteral("StoreListChrome.qml")), this,
        {{QStringLiteral("list"), QVariant::fromValue(static_cast<StoreList*>(this))}}, qmlContext(this));
    chrome_->setSize(size());
}

void StoreList::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (chrome_) chrome_->setSize(newGeometry.size());
}

}  // namespace brevinkart::controls
