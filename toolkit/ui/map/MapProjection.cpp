/*
 * Converts between degrees, a unit Mercator square and pixels without keeping state. ToWorld lets
 * x leave the square for longitudes past 180°, while FromWorld wraps x and clamps y, so a round
 * trip brings such longitudes back into range.
 */
#include "toolkit/ui/map/MapProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit::ui::MapProjection {

namespace {
constexpr double kPi = std::numbers::pi;
double Radians(double degrees) { return degrees * kPi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / kPi; }
}  // namespace

QPointF ToWorld(Position position) {
    // At a pole the sine is ±1 and the logarithm below would be infinite.
    const double latitude = std::clamp(position.Latitude, -kMaxLatitude, kMaxLatitude);
    const double x = (position.Longitude + 180.0) / 360.0;
    const double sine = std::sin(Radians(latitude));
    const double y = 0.5 - std::log((1.0 + sine) / (1.0 - sine)) / (4.0 * kPi);
    return {x, y};
}

Position FromWorld(QPointF world) {
    const double x = world.x() - std::floor(world.x());
    const double y = std::clamp(world.y(), 0.0, 1.0);
    const double latitude = Degrees(std::atan(std::sinh(kPi * (1.0 - 2.0 * y))));
    return {latitude, x * 360.0 - 180.0};
}

double WorldSize(double zoom) { return kTileSize * std::exp2(zoom); }

double ZoomForSpan(const MapSpan& span, QSizeF viewport) {
    if (viewport.width() <= 0 || viewport.height() <= 0) return kMinZoom;
    const Position center = span.Center();
    const double half = span.LatitudeDegrees() / 2.0;
    const double top = ToWorld({center.Latitude + half, center.Longitude}).y();
    const double bottom = ToWorld({center.Latitude - half, center.Longitude}).y();
    const double worldWidth = span.LongitudeDegrees() / 360.0;
    const double worldHeight = bottom - top;

    double zoom = kMaxZoom;
    // A span of 90 degrees is a quarter of the world, 64 pixels at zoom 0, so a viewport 1024 wide
    // gives log2(16) = 4. The smaller zoom of the two extents wins, and a zero extent sets no
    // limit.
    if (worldWidth > 0) zoom = std::min(zoom, std::log2(viewport.width() / (worldWidth * kTileSize)));
    if (worldHeight > 0) zoom = std::min(zoom, std::log2(viewport.height() / (worldHeight * kTileSize)));
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

double MetresPerPixel(double latitude, double zoom) {
    const double equator = 2.0 * kPi * kEarthRadiusKm * 1000.0;
    return std::cos(Radians(std::clamp(latitude, -kMaxLatitude, kMaxLatitude))) * equator / WorldSize(zoom);
}

}  // namespace toolkit::ui::MapProjection
