#pragma once

#include <QPointF>
#include <QSizeF>

#include "toolkit/ui/map/MapSpan.h"
#include "toolkit/ui/map/Position.h"

namespace toolkit::ui {

// What part of the world a map shows: a centre, a zoom level and the size of
// the view. Converts between screen points and positions; the world repeats
// east and west, so a position is drawn at its copy nearest the centre.
class MapViewport {
public:
    MapViewport() = default;
    MapViewport(Position center, double zoom, QSizeF size);

    Position Center() const;
    double Zoom() const { return zoom_; }
    QSizeF Size() const { return size_; }

    void SetSize(QSizeF size) { size_ = size; }
    void SetCenter(Position center);
    // Shows `span` as large as it fits.
    void FitSpan(const MapSpan& span);

    QPointF ToScreen(Position position) const;
    Position ToPosition(QPointF screen) const;

    // Moves the map with the finger: the point under `delta`'s start ends up
    // under its end.
    void PanBy(QPointF delta);
    // Changes the zoom by `steps` levels (a factor of 2 per level) keeping
    // the position under `anchor` where it is.
    void ZoomBy(double steps, QPointF anchor);

    // The region on screen.
    MapSpan VisibleRegion() const;

    // The visible part of the world in world units (x may leave [0, 1]).
    QPointF WorldTopLeft() const;
    QPointF WorldBottomRight() const;

private:
    void ClampCenter();

    QPointF centerWorld_{0.5, 0.5};
    double zoom_ = 1.0;
    QSizeF size_;
};

}  // namespace toolkit::ui
