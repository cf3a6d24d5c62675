#pragma once

#include <QCoroTask>
#include <chrono>

#include "toolkit/device/DevicePosition.h"

namespace toolkit {

// The device's position.
class IGeolocator {
public:
    virtual ~IGeolocator() = default;

    // A position source exists on this device.
    virtual bool IsGeolocationAvailable() const = 0;
    // A source exists and may be used (it has a positioning method and has
    // not refused access).
    virtual bool IsGeolocationEnabled() const = 0;

    // One position fix, aiming for `desiredAccuracyMeters`. Fails with
    // GeolocationException (Unavailable at once when there is no source;
    // TimedOut when no fix came within `timeout`, never later), or with
    // std::invalid_argument for a non-positive accuracy or time-out.
    virtual QCoro::Task<DevicePosition> GetPositionAsync(double desiredAccuracyMeters,
                                                         std::chrono::milliseconds timeout) = 0;
};

}  // namespace toolkit
