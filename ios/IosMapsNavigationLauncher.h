#pragma once

#include <QList>
#include <QUrl>

#include "app/shell/MapsNavigationLauncher.h"

namespace brevinkart::ios {

// Hands a destination to the system: first as a geo: address (a maps application), then as a
// route on a web map; when neither opens, an alert says so.
class IosMapsNavigationLauncher final : public MapsNavigationLauncher {
public:
    // The addresses tried, in order. Coordinates are written with '.' whatever the culture.
    static QList<QUrl> Addresses(const GeoCoordinate& destination);

    void NavigateTo(const GeoCoordinate& destination) override;
};

}  // namespace brevinkart::ios
