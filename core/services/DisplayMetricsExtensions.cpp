/*
 * Turns the portrait-based display description into widths and heights as the user currently holds
 * the device. The device-based functions take a snapshot of orientation and display, then pick the
 * matching axis; the display-based ones ignore rotation.
 */
#include "core/services/DisplayMetricsExtensions.h"

#include <cmath>
#include <stdexcept>

namespace brevinkart {

namespace {

// Each answer reads the orientation once and the display once, so a rotation
// in between cannot mix the two axes.
struct Snapshot {
    // False also for an unknown orientation, which is therefore measured as landscape; a code with
    // both bits counts as portrait.
    bool portrait;
    std::shared_ptr<const DisplayInfo> display;
};

// Throws std::logic_error for a missing display, so callers may dereference the snapshot's display
// unchecked.
Snapshot Read(const DeviceInfo& device) {
    Snapshot s{(device.Orientation() & DeviceInfo::PortraitBit) != 0, device.Display()};
    if (!s.display) throw std::logic_error("The device information has no display description");
    return s;
}

}  // namespace

bool DisplayMetricsExtensions::IsPortrait(const DeviceInfo& device) {
    return (device.Orientation() & DeviceInfo::PortraitBit) != 0;
}

// Not the opposite of IsPortrait: both are false for a code with neither bit and both true for one
// with both.
bool DisplayMetricsExtensions::IsLandscape(const DeviceInfo& device) {
    return (device.Orientation() & DeviceInfo::LandscapeBit) != 0;
}

double DisplayMetricsExtensions::ScreenWidthInches(const DisplayInfo& display) {
    // Relies on the positive density that DisplayInfo promises; 1080 pixels at 480 dpi are 2.25
    // inches.
    return display.Width() / display.Xdpi();
}

double DisplayMetricsExtensions::ScreenHeightInches(const DisplayInfo& display) {
    return display.Height() / display.Ydpi();
}

double DisplayMetricsExtensions::ScreenSizeInches(const DisplayInfo& display) {
    const double width = ScreenWidthInches(display);
    const double height = ScreenHeightInches(display);
    // The diagonal by Pythagoras, the same in either orientation: 2.25 by 4 inches gives about
    // 4.59.
    return std::sqrt(width * width + height * height);
}

double DisplayMetricsExtensions::WidthInInches(const DeviceInfo& device) {
    const Snapshot s = Read(device);
    // A display of 2.25 by 4 inches is 2.25 wide in portrait and 4 wide otherwise.
    return s.portrait ? ScreenWidthInches(*s.display) : ScreenHeightInches(*s.display);
}

double DisplayMetricsExtensions::HeightInInches(const DeviceInfo& device) {
    const Snapshot s = Read(device);
    return s.portrait ? ScreenHeightInches(*s.display) : ScreenWidthInches(*s.display);
}

double DisplayMetricsExtensions::WidthRequestInInches(const DeviceInfo& device, double inches) {
    const Snapshot s = Read(device);
    // The axis is swapped, not the length, because each axis has its own density.
    return s.portrait ? s.display->WidthRequestInInches(inches) : s.display->HeightRequestInInches(inches);
}

double DisplayMetricsExtensions::HeightRequestInInches(const DeviceInfo& device, double inches) {
    const Snapshot s = Read(device);
    return s.portrait ? s.display->HeightRequestInInches(inches) : s.display->WidthRequestInInches(inches);
}

}  // namespace brevinkart
