#include "app/controls/DrawnView.h"

#include <QQmlEngine>

#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace brevinkart::controls {

DrawnView::DrawnView(QString chromeFile, QQuickItem* parent) : QQuickItem(parent), chromeFile_(std::move(chromeFile)) {}

// The drawing's bindings read this view; it goes first.
DrawnView::~DrawnView() { DeleteChrome(); }

void DrawnView::DeleteChrome() {
    delete chrome_;
    chrome_ = nullptr;
}

void DrawnView::componentComplete() {
    QQuickItem::componentComplete();
    RequestChrome();
}

void DrawnView::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if ((change == ItemSceneChange && value.window) || (change == ItemVisibleHasChanged && value.boolValue))
        RequestChrome();
}

// A view made from C++ is never completed by an engine: it counts as complete. A hidden view (or
// one in a hidden part of the tree) draws nothing: its drawing waits until it shows.
void DrawnView::RequestChrome() {
    if (!chrome_ && window() && isVisible() && (isComponentComplete() || !qmlContext(this))) polish();
}

void DrawnView::updatePolish() {
    QQuickItem::updatePolish();
    if (chrome_ || !window() || !isVisible()) return;
    chrome_ = toolkit::ui::CreateItem(
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Controls"), chromeFile_), this,
        {{QStringLiteral("view"), QVariant::fromValue(static_cast<QObject*>(this))}}, qmlContext(this));
    chrome_->setSize(size());
    connect(chrome_, &QQuickItem::implicitWidthChanged, this, &DrawnView::FollowImplicitSize);
    connect(chrome_, &QQuickItem::implicitHeightChanged, this, &DrawnView::FollowImplicitSize);
    FollowImplicitSize();
    OnChromeCreated();
}

void DrawnView::FollowImplicitSize() {
    if (chrome_) setImplicitSize(chrome_->implicitWidth(), chrome_->implicitHeight());
}

void DrawnView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (chrome_) chrome_->setSize(newGeometry.size());
}

}  // namespace brevinkart::controls
