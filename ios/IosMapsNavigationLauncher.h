#pragma once

#include <QList>
#include <QUrl>
#include <memory>

#include "app/shell/MapsNavigationLauncher.h"
#include "ios/SchemeHandlers.h"

namespace brevinkart::ios {

// Hands a destination to the system: first as a geo: address (a maps application), then as a
// route on a web map; an address is tried only when `handlers` know an application for its
// scheme. When neither opens, an alert says so.
class IosMapsNavigationLauncher final : public MapsNavigationLauncher {
public:
    explicit IosMapsNavigationLauncher(std::shared_ptr<const SchemeHandlers> handlers = SchemeHandlers::Platform());

    // The addresses tried, in order. Coordinates are written with '.' whatever the culture.
    static QList<QUrl> Addresses(const GeoCoordinate& destination);

    void NavigateTo(const GeoCoordinate& destination) override;

private:
    std::shared_ptr<const SchemeHandlers> handlers_;
};

}  // namespace brevinkart::ios
