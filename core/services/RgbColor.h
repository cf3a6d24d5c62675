#pragma once

namespace brevinkart {

// A colour as three components, each from 0.0 to 1.0.
struct RgbColor {
    double R = 0.0;
    double G = 0.0;
    double B = 0.0;

    bool operator==(const RgbColor&) const = default;
};

}  // namespace brevinkart
