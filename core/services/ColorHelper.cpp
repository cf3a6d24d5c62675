/*
 * Converts component triples to opaque UI colours and defines the fixed palette from packed
 * values.
 */
#include "core/services/ColorHelper.h"

#include <algorithm>
#include <cmath>

namespace brevinkart {

namespace {

int ToByte(double component) {
    // std::clamp would pass NaN through, and converting NaN to int is undefined, so it is answered
    // first as 0.
    if (std::isnan(component)) return 0;
    // For example, 0.5 becomes 127.5 and then 127, while 1.7 is held at 1.0 and gives 255.
    return static_cast<int>(std::clamp(component, 0.0, 1.0) * 255.0);
}

}  // namespace

// Constant-initialised, so other static initialisers may use them.
constinit const RgbColor ColorHelper::Purple = ColorHelper::FromRgb(0xB455B6);
constinit const RgbColor ColorHelper::Blue = ColorHelper::FromRgb(0x60AFDC);
constinit const RgbColor ColorHelper::DarkBlue = ColorHelper::FromRgb(0x2C3E50);
constinit const RgbColor ColorHelper::Green = ColorHelper::FromRgb(0x77D065);
constinit const RgbColor ColorHelper::Gray = ColorHelper::FromRgb(0x738182);
constinit const RgbColor ColorHelper::LightGray = ColorHelper::FromRgb(0xF2F2F2);

QColor ColorHelper::ToColor(const RgbColor& color) { return QColor(ToByte(color.R), ToByte(color.G), ToByte(color.B)); }

}  // namespace brevinkart
