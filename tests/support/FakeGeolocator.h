#pragma once

#include <QList>
#include <chrono>
#include <exception>
#include <optional>

#include "toolkit/device/GeolocationException.h"
#include "toolkit/device/IGeolocator.h"

namespace testsupport {

// A geolocator that answers at once: with `Position` when set, otherwise
// with `Failure` (a GeolocationException, Unavailable by default). Records
// each request's accuracy and time-out.
class FakeGeolocator : public toolkit::IGeolocator {
public:
    struct Request {
        double DesiredAccuracyMeters;
        std::chrono::milliseconds Timeout;
    };

    bool Available = true;
    bool Enabled = true;
    std::optional<toolkit::DevicePosition> Position;
    std::exception_ptr Failure = std::make_exception_ptr(
        toolkit::GeolocationException(toolkit::GeolocationException::Reason::Unavailable, "no position (fake)"));
    QList<Request> Requests;

    bool IsGeolocationAvailable() const override { return Available; }
    bool IsGeolocationEnabled() const override { return Enabled; }

    QCoro::Task<toolkit::DevicePosition> GetPositionAsync(double desiredAccuracyMeters,
                                                          std::chrono::milliseconds timeout) override {
        Requests.append({desiredAccuracyMeters, timeout});
        if (!Position) std::rethrow_exception(Failure);
        co_return *Position;
    }
};

}  // namespace testsupport
