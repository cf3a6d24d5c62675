#pragma once

#include "core/entities/GeoCoordinate.h"

namespace brevinkart {

// Hands a destination to the platform's maps application.
class MapsNavigationLauncher {
public:
    virtual ~MapsNavigationLauncher() = default;

    // Opens the maps application with a route to `destination`; when the maps application
    // cannot be opened, tells the user so instead.
    virtual void NavigateTo(const GeoCoordinate& destination) = 0;
};

}  // namespace brevinkart
