#pragma once

#include <QGeoPositionInfoSource>
#include <functional>
#include <memory>

#include "toolkit/device/IGeolocator.h"

namespace toolkit {

// Geolocation from the system's position source. The source is created on
// first use and kept; a machine without one answers "unavailable".
class PositioningGeolocator : public IGeolocator {
public:
    // Makes the source, or returns null when there is none. The geolocator
    // owns what it returns.
    using SourceFactory = std::function<QGeoPositionInfoSource*()>;

    explicit PositioningGeolocator(SourceFactory factory = DefaultSource);
    ~PositioningGeolocator() override;

    bool IsGeolocationAvailable() const override;
    bool IsGeolocationEnabled() const override;
    QCoro::Task<DevicePosition> GetPositionAsync(double desiredAccuracyMeters,
                                                 std::chrono::milliseconds timeout) override;

    static QGeoPositionInfoSource* DefaultSource();

private:
    QGeoPositionInfoSource* Source() const;

    SourceFactory factory_;
    mutable bool created_ = false;
    mutable std::unique_ptr<QGeoPositionInfoSource> source_;
};

}  // namespace toolkit
