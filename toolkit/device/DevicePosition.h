#pragma once

#include <QDateTime>

namespace toolkit {

// A position fix of the device.
struct DevicePosition {
    double Latitude = 0.0;         // degrees
    double Longitude = 0.0;        // degrees
    double AccuracyMeters = -1.0;  // horizontal; negative when the source does not say
    QDateTime Timestamp;
};

}  // namespace toolkit
