/*
 * Builds a map region from a centre and a ground radius and turns a region back into a radius,
 * with one fixed length per degree and the cosine of the latitude for east-west distances.
 */
#include "toolkit/ui/map/MapSpan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "toolkit/ui/map/MapProjection.h"

namespace toolkit::ui {

namespace {
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
}  // namespace

// Signs are dropped, so neither extent is negative.
MapSpan::MapSpan(Position center, double latitudeDegrees, double longitudeDegrees)
    : center_(center), latitudeDegrees_(std::abs(latitudeDegrees)), longitudeDegrees_(std::abs(longitudeDegrees)) {}

MapSpan MapSpan::FromCenterAndRadius(Position center, Distance radius) {
    const double latitudeDegrees = 2.0 * radius.Kilometers() / MapProjection::kKmPerDegree;
    // Near a pole the cosine goes to zero; a span can never be wider than the world.
    const double cosine = std::cos(Radians(std::clamp(center.Latitude, -89.9, 89.9)));
    // A radius of 111.32 km at 60° gives 2 degrees of latitude and, with a cosine of 0.5, 4 of
    // longitude.
    const double longitudeDegrees = std::min(360.0, latitudeDegrees / cosine);
    return MapSpan(center, latitudeDegrees, longitudeDegrees);
}

Distance MapSpan::Radius() const {
    const double northSouthKm = latitudeDegrees_ * MapProjection::kKmPerDegree;
    const double eastWestKm = longitudeDegrees_ * MapProjection::kKmPerDegree * std::cos(Radians(center_.Latitude));
    return Distance::FromKilometers(std::min(northSouthKm, eastWestKm) / 2.0);
}

}  // namespace toolkit::ui
