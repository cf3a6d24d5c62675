/*
 * Works out the region a store map starts with and sets the user's own position on it. Both
 * functions only read the location service and keep nothing between calls.
 */
#include "app/pages/StoreMapCentering.h"

#include "core/services/LocationService.h"
#include "toolkit/ui/map/MapSpan.h"
#include "toolkit/ui/map/MapView.h"

namespace brevinkart {

toolkit::ui::Position DefaultMapCenter() { return {60.67385, 15.08993}; }

void CenterMapOnPosition(toolkit::ui::MapView& map, const LocationService& location) {
    const GeoCoordinate position = location.Position();
    // For example, (59.5, 0) falls back to the default centre.
    const toolkit::ui::Position center = position.Latitude != 0.0 && position.Longitude != 0.0
                                             ? toolkit::ui::Position{position.Latitude, position.Longitude}
                                             : DefaultMapCenter();
    map.MoveToRegion(
        toolkit::ui::MapSpan::FromCenterAndRadius(center, toolkit::ui::Distance::FromKilometers(kStoreMapRadiusKm)));
}

void ShowUserPosition(toolkit::ui::MapView& map, const LocationService& location, bool shown) {
    const GeoCoordinate position = location.Position();
    // The position is renewed or cleared before the switch below, so a map being switched on does
    // not draw an outdated place.
    if (position.Latitude != 0.0 || position.Longitude != 0.0)
        map.SetUserPosition({position.Latitude, position.Longitude});
    else
        map.ClearUserPosition();
    map.SetIsShowingUser(shown);
}

}  // namespace brevinkart
