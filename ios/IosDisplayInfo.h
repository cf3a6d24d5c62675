#pragma once

#include "core/services/DisplayInfo.h"

class QScreen;

namespace brevinkart::ios {

// A display described as in portrait, in physical pixels; Scale is the number
// of physical pixels per device-independent pixel, the unit of size requests.
class IosDisplayInfo final : public DisplayInfo {
public:
    IosDisplayInfo(int height, int width, double xdpi, double ydpi, double scale);

    // The screen as it is now, turned to portrait when it stands in landscape.
    static IosDisplayInfo FromScreen(const QScreen& screen);

    int Height() const override { return height_; }
    int Width() const override { return width_; }
    double Xdpi() const override { return xdpi_; }
    double Ydpi() const override { return ydpi_; }
    double Scale() const { return scale_; }
    double WidthRequestInInches(double inches) const override { return inches * xdpi_ / scale_; }
    double HeightRequestInInches(double inches) const override { return inches * ydpi_ / scale_; }

private:
    int height_;
    int width_;
    double xdpi_;
    double ydpi_;
    double scale_;
};

}  // namespace brevinkart::ios
