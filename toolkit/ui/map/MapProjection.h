#pragma once

#include <QPointF>
#include <QSizeF>

#include "toolkit/ui/map/MapSpan.h"
#include "toolkit/ui/map/Position.h"

namespace toolkit::ui::MapProjection {

// Web-Mercator on a unit square: x runs from 0 at 180° W to 1 at 180° E,
// y from 0 at the northern limit to 1 at the southern one. At zoom z the
// world is kTileSize * 2^z pixels wide.
inline constexpr double kTileSize = 256.0;
inline constexpr double kMaxLatitude = 85.05112877980659;  // where the square ends
inline constexpr double kEarthRadiusKm = 6378.137;
inline constexpr double kKmPerDegree = 111.32;  // along a meridian, and along the equator
inline constexpr double kMinZoom = 1.0;
inline constexpr double kMaxZoom = 19.0;

QPointF ToWorld(Position position);
// Wraps x into one turn of the world, so any x gives a longitude in [-180, 180).
Position FromWorld(QPointF world);

// World size in pixels at `zoom`.
double WorldSize(double zoom);

// The zoom at which `span` just fits into `viewport` (both of its extents),
// clamped to [kMinZoom, kMaxZoom]. An empty viewport gives kMinZoom.
double ZoomForSpan(const MapSpan& span, QSizeF viewport);

// Ground metres covered by one pixel at `latitude` and `zoom`.
double MetresPerPixel(double latitude, double zoom);

}  // namespace toolkit::ui::MapProjection
