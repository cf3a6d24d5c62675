/*
 * Holds the settings of an edge panel and announces each change by signal, while a background
 * child item made from QML follows the panel's size and colour. Every setter returns early on an
 * equal value, so a signal stands for a real change. Opening and closing go through two function
 * hooks that stay empty until they are set: an empty PanelAction does nothing and an empty
 * IsOpenQuery reads as closed.
 */
#include "toolkit/ui/SlideInPanel.h"

#include <QMouseEvent>
#include <QTouchEvent>

#include "toolkit/ui/HorizontalSlideAnimationHelper.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"
#include "toolkit/ui/VerticalSlideAnimationHelper.h"

namespace toolkit::ui {

SlideInPanel::SlideInPanel(QQuickItem* parent) : QQuickItem(parent) {
    setClip(true);
    background_ = CreateItem(ToolkitQmlUrl(QStringLiteral("PageBackground.qml")), this,
                             {{QStringLiteral("color"), backgroundColor_}});
    // The negative z draws the background beneath the content, whose z is 0 by default.
    background_->setZ(-1);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptTouchEvents(true);
}

// Deleting a child takes it out of its parent's child list, so the base destructor does not delete
// it a second time.
SlideInPanel::~SlideInPanel() { delete background_; }

void SlideInPanel::SetSide(Edge side) {
    if (side_ == side) return;
    side_ = side;
    Q_EMIT SideChanged();
}

void SlideInPanel::SetFullLength(bool fullLength) {
    if (fullLength_ == fullLength) return;
    fullLength_ = fullLength;
    Q_EMIT FullLengthChanged();
}

void SlideInPanel::SetOverlayColor(const QColor& color) {
    if (overlayColor_ == color) return;
    overlayColor_ = color;
    Q_EMIT OverlayColorChanged();
}

void SlideInPanel::SetAnimationDuration(int milliseconds) {
    if (animationDuration_ == milliseconds) return;
    animationDuration_ = milliseconds;
    Q_EMIT AnimationDurationChanged();
}

void SlideInPanel::SetOffsetX(double offset) {
    if (offsetX_ == offset) return;
    offsetX_ = offset;
    Q_EMIT OffsetXChanged();
}

void SlideInPanel::SetOffsetY(double offset) {
    if (offsetY_ == offset) return;
    offsetY_ = offset;
    Q_EMIT OffsetYChanged();
}

void SlideInPanel::SetBackgroundColor(const QColor& color) {
    if (backgroundColor_ == color) return;
    backgroundColor_ = color;
    background_->setProperty("color", color);
    Q_EMIT BackgroundColorChanged();
}

void SlideInPanel::InvokePanelAction() {
    if (PanelAction) PanelAction();
}

bool SlideInPanel::IsOpen() const { return IsOpenQuery ? IsOpenQuery() : false; }

// The side is read at the time of the call: a later SetSide does not turn a horizontal helper into
// a vertical one.
std::unique_ptr<SlideAnimationHelper> SlideInPanel::CreateAnimationHelper(double scale) {
    if (side_ == Edge::Left || side_ == Edge::Right)
        return std::make_unique<HorizontalSlideAnimationHelper>(*this, scale);
    return std::make_unique<VerticalSlideAnimationHelper>(*this, scale);
}

void SlideInPanel::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // background_ is still null while the constructor is inside CreateItem.
    if (background_) background_->setSize(newGeometry.size());
}

void SlideInPanel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void SlideInPanel::touchEvent(QTouchEvent* event) { event->accept(); }

}  // namespace toolkit::ui
