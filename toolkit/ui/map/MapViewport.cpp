/*
 * Holds a map's view as a centre in world units, where the whole world is 1 wide and 1 high, with
 * a zoom level and a view size, and converts between screen points and positions. Dividing pixels
 * by WorldSize gives world units. Changes of centre or zoom end in ClampCenter, which relies on
 * the current size and zoom, so those must be set first.
 */
#include "toolkit/ui/map/MapViewport.h"

#include <algorithm>
#include <cmath>

#include "toolkit/ui/map/MapProjection.h"

namespace toolkit::ui {

using namespace MapProjection;

MapViewport::MapViewport(Position center, double zoom, QSizeF size)
    : zoom_(std::clamp(zoom, kMinZoom, kMaxZoom)), size_(size) {
    SetCenter(center);
}

Position MapViewport::Center() const { return FromWorld(centerWorld_); }

void MapViewport::SetCenter(Position center) {
    centerWorld_ = ToWorld(center);
    ClampCenter();
}

void MapViewport::FitSpan(const MapSpan& span) {
    zoom_ = ZoomForSpan(span, size_);
    SetCenter(span.Center());
}

QPointF MapViewport::ToScreen(Position position) const {
    const QPointF world = ToWorld(position);
    double dx = world.x() - centerWorld_.x();
    // With the centre at 0.95 and a position at 0.05, dx is -0.9; taking away its rounded value -1
    // gives 0.1, just east of the centre.
    dx -= std::round(dx);  // the copy of the world nearest the centre
    const double dy = world.y() - centerWorld_.y();
    const double scale = WorldSize(zoom_);
    return {size_.width() / 2.0 + dx * scale, size_.height() / 2.0 + dy * scale};
}

Position MapViewport::ToPosition(QPointF screen) const {
    const double scale = WorldSize(zoom_);
    return FromWorld({centerWorld_.x() + (screen.x() - size_.width() / 2.0) / scale,
                      centerWorld_.y() + (screen.y() - size_.height() / 2.0) / scale});
}

void MapViewport::PanBy(QPointF delta) {
    // Subtracted because dragging the map to the right brings its western part into view.
    centerWorld_ -= delta / WorldSize(zoom_);
    ClampCenter();
}

void MapViewport::ZoomBy(double steps, QPointF anchor) {
    const QPointF fromCenter(anchor.x() - size_.width() / 2.0, anchor.y() - size_.height() / 2.0);
    // The world point under the anchor is found at the old scale, then the centre is set back from
    // it at the new one. For an anchor 100 pixels off centre and a world growing from 1000 to 2000
    // pixels, the offset shrinks from 0.1 to 0.05.
    const QPointF anchored = centerWorld_ + fromCenter / WorldSize(zoom_);
    zoom_ = std::clamp(zoom_ + steps, kMinZoom, kMaxZoom);
    centerWorld_ = anchored - fromCenter / WorldSize(zoom_);
    ClampCenter();
}

MapSpan MapViewport::VisibleRegion() const {
    const Position top = FromWorld(WorldTopLeft());
    const Position bottom = FromWorld(WorldBottomRight());
    // Taken from the width, since the edges' longitudes may lie in different copies of the world;
    // a view wider than the world is capped at 360.
    const double longitudeDegrees = std::min(360.0, size_.width() / WorldSize(zoom_) * 360.0);
    return MapSpan(Center(), top.Latitude - bottom.Latitude, longitudeDegrees);
}

QPointF MapViewport::WorldTopLeft() const {
    const double scale = WorldSize(zoom_);
    return centerWorld_ - QPointF(size_.width() / 2.0, size_.height() / 2.0) / scale;
}

QPointF MapViewport::WorldBottomRight() const {
    const double scale = WorldSize(zoom_);
    return centerWorld_ + QPointF(size_.width() / 2.0, size_.height() / 2.0) / scale;
}

void MapViewport::ClampCenter() {
    // Wraps x into one world: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    centerWorld_.setX(centerWorld_.x() - std::floor(centerWorld_.x()));
    // Keep the world's top and bottom edges from scrolling into view when it
    // is taller than the view; otherwise centre it.
    const double halfHeight = size_.height() / 2.0 / WorldSize(zoom_);
    // For a view 500 pixels high and a world of 1000, halfHeight is 0.25 and the centre stays
    // between 0.25 and 0.75. The test also keeps the clamp's lower bound from passing its upper
    // one.
    if (halfHeight * 2.0 >= 1.0)
        centerWorld_.setY(0.5);
    else
        centerWorld_.setY(std::clamp(centerWorld_.y(), halfHeight, 1.0 - halfHeight));
}

}  // namespace toolkit::ui
