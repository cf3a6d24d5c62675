#pragma once

#include "toolkit/ui/map/Position.h"

namespace toolkit::ui {
class MapView;
}

namespace brevinkart {

class LocationService;

// Where the store maps start: 10 km around the device's last position, or
// around DefaultMapCenter while the position is unknown. A position counts
// only when both of its coordinates are non-zero: (0, 0) stands for "none",
// and a half-set coordinate is no place to centre on either.
toolkit::ui::Position DefaultMapCenter();
inline constexpr double kStoreMapRadiusKm = 10.0;

// Moves `map` to that region.
void CenterMapOnPosition(toolkit::ui::MapView& map, const LocationService& location);

// Switches the user's own position on or off on `map`; on, it is drawn at the
// last known position (nothing is drawn while none is known).
void ShowUserPosition(toolkit::ui::MapView& map, const LocationService& location, bool shown);

}  // namespace brevinkart
