/*
 * Keeps the state behind a swipeable product list and leaves the drawing to a QML item made on
 * demand. A list set from outside is handed to the row model. The drawing calls back by row
 * number: the lower-case raise methods check the row, fetch its product and pass it to the
 * capitalised ones, which emit only for a connected receiver. The swipe, action and list-change
 * paths share one open-row number. The drawing is made in the polish step, asked for both on
 * entering a window and on completion, because either may come last.
 */
#include "app/controls/ProductListView.h"

#include <QMetaMethod>
#include <QQmlEngine>

#include "app/controls/FixedEmptyModel.h"
#include "app/shell/StringResources.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace brevinkart::controls {

ProductListView::ProductListView(QQuickItem* parent) : QQuickItem(parent), rows_(new ProductListModel(this)) {
    rows_->SetSource(DefaultItems());
}

// The drawing's bindings read this view and its rows; it goes first.
ProductListView::~ProductListView() {
    delete chrome_;
    chrome_ = nullptr;
}

QAbstractItemModel* ProductListView::DefaultItems() {
    // Made once, never changed, never deleted: every view without a list of its own shows it.
    static auto* const items = new FixedEmptyModel();
    return items;
}

// `items_` is a guarded pointer, so a list deleted by its owner reads as null here and the shared
// empty list takes its place.
QAbstractItemModel* ProductListView::Items() const { return items_ ? items_.data() : DefaultItems(); }

void ProductListView::SetItems(QAbstractItemModel* items) {
    if (!items) items = DefaultItems();
    // Compared with what Items() reports, not with the raw pointer, so setting null on a view that
    // already shows the default list changes nothing.
    if (items == Items()) return;
    items_ = items;
    // An open row number counts rows of the old list, so it is dropped before the rows change.
    SetOpenRow(-1);
    rows_->SetSource(items);
    Q_EMIT ItemsChanged();
}

QString ProductListView::ActionText() { return StringResources::AddToListButtonText(); }

void ProductListView::RaiseItemSelected(const QVariant& item) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&ProductListView::ItemSelected))) return;
    Q_EMIT ItemSelected(this, ItemSelectedEventArgs{item});
}

void ProductListView::RaiseItemAppearing(const QVariant& item) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&ProductListView::ItemAppearing))) return;
    Q_EMIT ItemAppearing(this, ItemAppearingEventArgs{item});
}

void ProductListView::RaiseItemActionRequested(const QVariant& item) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&ProductListView::ItemActionRequested))) return;
    Q_EMIT ItemActionRequested(this, ItemActionEventArgs{item});
}

QVariant ProductListView::ItemAt(int row) const {
    if (row < 0 || row >= rows_->rowCount()) return {};
    return rows_->Item(row);
}

void ProductListView::raiseItemSelected(int row) {
    if (row < 0 || row >= rows_->rowCount()) return;
    RaiseItemSelected(ItemAt(row));
}

void ProductListView::raiseItemAppearing(int row) {
    if (row < 0 || row >= rows_->rowCount()) return;
    RaiseItemAppearing(ItemAt(row));
}

// The row's buttons close after the event, whatever its handler did.
void ProductListView::raiseItemActionRequested(int row) {
    if (row < 0 || row >= rows_->rowCount()) return;
    RaiseItemActionRequested(ItemAt(row));
    SetOpenRow(-1);
}

void ProductListView::swipeOpened(int row) { SetOpenRow(row); }

void ProductListView::swipeClosed(int row) {
    // If row 5 opens while row 2 is open, `openRow_` is already 5 when row 2 reports its closing.
    // That late report must not close row 5.
    if (row == openRow_) SetOpenRow(-1);
}

void ProductListView::SetOpenRow(int row) {
    if (row == openRow_) return;
    openRow_ = row;
    Q_EMIT OpenRowChanged();
}

void ProductListView::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window) CreateChrome();
}

void ProductListView::componentComplete() {
    QQuickItem::componentComplete();
    CreateChrome();
}

// Made before the next frame, once the view is in a window and complete.
void ProductListView::CreateChrome() {
    if (!chrome_ && window() && isComponentComplete()) polish();
}

void ProductListView::updatePolish() {
    QQuickItem::updatePolish();
    // Polishing runs some time after it was asked for, so the view may have left its window by
    // then.
    if (chrome_ || !window()) return;
    chrome_ = toolkit::ui::CreateItem(
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Controls"), QStringLiteral("ProductListViewChrome.qml")),
        this, {{QStringLiteral("view"), QVariant::fromValue(this)}}, qmlContext(this));
    // geometryChange passes sizes on only once the drawing exists, so the size reached before that
    // is given here.
    chrome_->setSize(size());
}

void ProductListView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (chrome_) chrome_->setSize(newGeometry.size());
}

}  // namespace brevinkart::controls
