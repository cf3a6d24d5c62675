/*
 * Passes sizes both ways between a cell and its hosted view: the cell's width goes down to the
 * view, and the view's height comes back as the cell's implicit height.
 */
#include "app/controls/ViewCell.h"

namespace brevinkart::controls {

ViewCell::ViewCell(QQuickItem* parent) : QQuickItem(parent) {}

void ViewCell::SetView(QQuickItem* view) {
    if (view == view_) return;
    if (view_) {
        // Cut off first, because deleteLater leaves the old view alive until the event loop runs
        // and its size changes must not reach the cell.
        view_->disconnect(this);
        view_->deleteLater();
    }
    view_ = view;
    if (view_) {
        view_->setParent(this);
        view_->setParentItem(this);
        view_->setPosition({0, 0});
        connect(view_, &QQuickItem::heightChanged, this, &ViewCell::FollowView);
        connect(view_, &QQuickItem::implicitWidthChanged, this, &ViewCell::FollowView);
        FollowView();
    }
    Q_EMIT ViewChanged();
}

void ViewCell::SetBindingContext(const QVariant& value) {
    if (value == bindingContext_) return;
    bindingContext_ = value;
    Q_EMIT BindingContextChanged();
}

void ViewCell::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (view_ && newGeometry.width() != oldGeometry.width()) view_->setWidth(newGeometry.width());
}

void ViewCell::FollowView() {
    if (!view_) return;
    setImplicitWidth(view_->implicitWidth());
    setImplicitHeight(view_->height());
    // A new width may change the view's height, which calls this method again through
    // heightChanged. A cell without a width yet leaves the view's own width alone.
    if (width() > 0) view_->setWidth(width());
}

}  // namespace brevinkart::controls
