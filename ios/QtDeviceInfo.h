#pragma once

#include <Qt>

#include "core/services/DeviceInfo.h"

namespace brevinkart::ios {

// The device information of the application's primary screen, read afresh on
// every call so that rotations and screen changes are seen.
class QtDeviceInfo final : public DeviceInfo {
public:
    int Orientation() const override;
    std::shared_ptr<const DisplayInfo> Display() const override;

    // Portrait (either way up) gives the portrait bit, landscape (either way)
    // the landscape bit, anything else neither.
    static int OrientationCode(Qt::ScreenOrientation orientation);
};

}  // namespace brevinkart::ios
