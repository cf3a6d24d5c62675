#pragma once

namespace brevinkart {

// The description of the device's display, given by the platform host. Sizes
// are described as in portrait: Height is the long side, Width the short one;
// Xdpi belongs to Width and Ydpi to Height, and both are positive.
class DisplayInfo {
public:
    virtual ~DisplayInfo() = default;

    virtual int Height() const = 0;  // pixels
    virtual int Width() const = 0;   // pixels
    virtual double Xdpi() const = 0;
    virtual double Ydpi() const = 0;

    // A length in inches as a size request for the UI, along Width's axis
    // and along Height's axis.
    virtual double WidthRequestInInches(double inches) const = 0;
    virtual double HeightRequestInInches(double inches) const = 0;
};

}  // namespace brevinkart
