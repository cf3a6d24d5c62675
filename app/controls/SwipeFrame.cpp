#include "app/controls/SwipeFrame.h"

#include <QQmlEngine>

#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace brevinkart::controls {

SwipeFrame::SwipeFrame(QQuickItem* parent) : QQuickItem(parent) {}

// The drawing's bindings read this frame; it goes first.
SwipeFrame::~SwipeFrame() {
    delete chrome_;
    chrome_ = nullptr;
}

void SwipeFrame::raiseSwipe(int direction) {
    switch (direction) {
        case 1:
            OnSwipeLeft();
            break;
        case 2:
            OnSwipeRight();
            break;
        case 3:
            OnSwipeUp();
            break;
        case 4:
            OnSwipeDown();
            break;
        default:
            break;
    }
}

// Once only: a second detector would report every swipe twice.
void SwipeFrame::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window) CreateChrome();
}

void SwipeFrame::componentComplete() {
    QQuickItem::componentComplete();
    CreateChrome();
}

// Once in a window and complete, the drawing is made before the next frame: after the code that
// made this item (Component.onCompleted included) has set it up.
void SwipeFrame::CreateChrome() {
    if (!chrome_ && window() && isComponentComplete()) polish();
}

void SwipeFrame::updatePolish() {
    QQuickItem::updatePolish();
    if (chrome_ || !window()) return;
    chrome_ = toolkit::ui::CreateItem(
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Controls"), QStringLiteral("SwipeFrameChrome.qml")), this,
        {{QStringLiteral("frame"), QVariant::fromValue(this)}}, qmlContext(this));
    // Above the content, so its watcher sees presses before the content takes them.
    chrome_->setZ(1000);
    chrome_->setSize(size());
}

void SwipeFrame::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (chrome_) chrome_->setSize(newGeometry.size());
}

}  // namespace brevinkart::controls
