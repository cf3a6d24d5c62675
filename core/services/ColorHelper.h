#pragma once

#include <QColor>
#include <cstdint>

#include "core/services/RgbColor.h"

namespace brevinkart {

// Packed 0xRRGGBB colours to component triples and on to the UI's colour,
// plus the fixed palette.
class ColorHelper {
public:
    ColorHelper() = delete;

    // Bits above the lowest 24 are ignored.
    static constexpr RgbColor FromRgb(int packed) {
        const auto bits = static_cast<std::uint32_t>(packed);
        return RgbColor{((bits >> 16) & 0xFF) / 255.0, ((bits >> 8) & 0xFF) / 255.0, (bits & 0xFF) / 255.0};
    }
    static constexpr RgbColor FromRgbValue(int packed) { return FromRgb(packed); }

    // Opaque; each component times 255, truncated toward zero. A component
    // outside 0..1 is held at the nearest end, as the UI's colour does.
    static QColor ToColor(const RgbColor& color);

    static const RgbColor Purple;
    static const RgbColor Blue;
    static const RgbColor DarkBlue;
    static const RgbColor Green;
    static const RgbColor Gray;
    static const RgbColor LightGray;
};

}  // namespace brevinkart
