/*
 * Supplies a device and a display whose answers are fixed at construction, so tests can work out
 * expected sizes by hand. The device only hands out the display it was given, which may be null to
 * stand for a device without one.
 */
#pragma once

#include <memory>

#include "core/services/DeviceInfo.h"

namespace testsupport {

// A display with fixed sizes; size requests are inches times dots per inch
// divided by the screen scale.
class FakeDisplayInfo final : public brevinkart::DisplayInfo {
public:
    // Height comes before width, but the x density before the y density. Swapped sizes would still
    // compile, both being int.
    FakeDisplayInfo(int height, int width, double xdpi, double ydpi, double scale = 1.0)
        : height_(height), width_(width), xdpi_(xdpi), ydpi_(ydpi), scale_(scale) {}

    int Height() const override { return height_; }
    int Width() const override { return width_; }
    double Xdpi() const override { return xdpi_; }
    double Ydpi() const override { return ydpi_; }
    double WidthRequestInInches(double inches) const override { return inches * xdpi_ / scale_; }
    double HeightRequestInInches(double inches) const override { return inches * ydpi_ / scale_; }

private:
    int height_;
    int width_;
    double xdpi_;
    double ydpi_;
    double scale_;
};

class FakeDeviceInfo final : public brevinkart::DeviceInfo {
public:
    // The parameters hide the members of the same name, so the move empties the parameter, not the
    // field.
    FakeDeviceInfo(int orientation, std::shared_ptr<const brevinkart::DisplayInfo> display)
        : orientation(orientation), display(std::move(display)) {}

    int Orientation() const override { return orientation; }
    std::shared_ptr<const brevinkart::DisplayInfo> Display() const override { return display; }

    int orientation;
    std::shared_ptr<const brevinkart::DisplayInfo> display;
};

}  // namespace testsupport
