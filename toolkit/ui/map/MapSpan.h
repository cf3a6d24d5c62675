#pragma once

#include "toolkit/ui/map/Distance.h"
#include "toolkit/ui/map/Position.h"

namespace toolkit::ui {

// A region of the map: a centre and how many degrees of latitude and
// longitude it spans.
class MapSpan {
public:
    MapSpan() = default;
    MapSpan(Position center, double latitudeDegrees, double longitudeDegrees);

    // The region that shows `radius` on every side of `center`. Longitude
    // degrees get shorter towards the poles, so the longitude span widens to
    // cover the same ground distance.
    static MapSpan FromCenterAndRadius(Position center, Distance radius);

    Position Center() const { return center_; }
    double LatitudeDegrees() const { return latitudeDegrees_; }
    double LongitudeDegrees() const { return longitudeDegrees_; }
    // Half of the shorter side of the region, as ground distance.
    Distance Radius() const;

    friend bool operator==(const MapSpan&, const MapSpan&) = default;

private:
    Position center_;
    double latitudeDegrees_ = 0.0;
    double longitudeDegrees_ = 0.0;
};

}  // namespace toolkit::ui
