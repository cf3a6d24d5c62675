#pragma once

#include <QList>
#include <QStringList>
#include <exception>
#include <memory>

#include "app/shell/MapsNavigationLauncher.h"

namespace testsupport {

// Records every destination, in order; fails with `Failure` (after recording) when set. `Journal`
// gets "NavigateTo <latitude>,<longitude>" per call; point several fakes at one journal to see the
// order across them.
class RecordingMapsNavigationLauncher : public brevinkart::MapsNavigationLauncher {
public:
    QList<brevinkart::GeoCoordinate> Destinations;
    std::exception_ptr Failure;
    std::shared_ptr<QStringList> Journal = std::make_shared<QStringList>();

    void NavigateTo(const brevinkart::GeoCoordinate& destination) override {
        Destinations.append(destination);
        Journal->append(QStringLiteral("NavigateTo %1,%2").arg(destination.Latitude).arg(destination.Longitude));
        if (Failure) std::rethrow_exception(Failure);
    }
};

}  // namespace testsupport
