/*
 * Describes a fixed portrait phone for code that lays itself out by device. The display has no
 * state, so making a new one for each Display call gives the same readings.
 */
#pragma once

#include <memory>

#include "core/services/DeviceInfo.h"

namespace testsupport {

// A phone held upright, 375 by 667 points at two pixels a point.
class PhoneDisplay : public brevinkart::DisplayInfo {
public:
    int Height() const override { return 1334; }
    int Width() const override { return 750; }
    double Xdpi() const override { return 163; }
    double Ydpi() const override { return 163; }
    // Inches are converted with the same 163 that Xdpi reports, not with the doubled pixel
    // density: 2 inches give 326.
    double WidthRequestInInches(double inches) const override { return inches * 163; }
    double HeightRequestInInches(double inches) const override { return inches * 163; }
};

class UprightPhone : public brevinkart::DeviceInfo {
public:
    int Orientation() const override { return PortraitBit; }
    std::shared_ptr<const brevinkart::DisplayInfo> Display() const override {
        return std::make_shared<PhoneDisplay>();
    }
};

}  // namespace testsupport
