#pragma once

#include "core/services/DeviceInfo.h"
#include "core/services/DisplayInfo.h"

namespace brevinkart {

// Physical sizes and orientation answers derived from the device information.
// The display describes itself as in portrait, so in portrait its Width is
// the horizontal extent; otherwise the two axes trade places.
class DisplayMetricsExtensions {
public:
    DisplayMetricsExtensions() = delete;

    static bool IsPortrait(const DeviceInfo& device);
    static bool IsLandscape(const DeviceInfo& device);

    static double ScreenWidthInches(const DisplayInfo& display);
    static double ScreenHeightInches(const DisplayInfo& display);
    static double ScreenSizeInches(const DisplayInfo& display);  // the diagonal

    static double WidthInInches(const DeviceInfo& device);
    static double HeightInInches(const DeviceInfo& device);
    static double WidthRequestInInches(const DeviceInfo& device, double inches);
    static double HeightRequestInInches(const DeviceInfo& device, double inches);
};

}  // namespace brevinkart
