/*
 * Checks the conversion from packed integers to colours with components from 0 to 1, and from
 * those to QColor with channels from 0 to 255.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/services/ColorHelper.h"

namespace {

using brevinkart::ColorHelper;
using brevinkart::RgbColor;

TEST(ColorHelper, EveryComponentValueSurvivesTheRoundTrip) {
    for (int v = 0; v <= 255; ++v) {
        // A different value in each channel, so swapped channels show.
        const int red = v, green = 255 - v, blue = v ^ 0x5A;
        const QColor color = ColorHelper::ToColor(ColorHelper::FromRgb((red << 16) | (green << 8) | blue));
        ASSERT_EQ(color.red(), red) << v;
        ASSERT_EQ(color.green(), green) << v;
        ASSERT_EQ(color.blue(), blue) << v;
        ASSERT_EQ(color.alpha(), 255) << v;
    }
}

// 0xB455B6 splits into B4 = 180, 55 = 85 and B6 = 182. A higher byte is ignored, even when it
// makes the int negative, as in the FF case.
TEST(ColorHelper, UnpacksTheLowest24Bits) {
    const RgbColor purple{180 / 255.0, 85 / 255.0, 182 / 255.0};
    EXPECT_EQ(ColorHelper::FromRgb(0xB455B6), purple);
    EXPECT_EQ(ColorHelper::FromRgbValue(0xB455B6), purple);
    EXPECT_EQ(ColorHelper::FromRgb(0x7FB455B6), purple);
    EXPECT_EQ(ColorHelper::FromRgb(static_cast<int>(0xFFB455B6u)), purple);
    EXPECT_EQ(ColorHelper::FromRgb(0), (RgbColor{0, 0, 0}));
    EXPECT_EQ(ColorHelper::FromRgb(0xFFFFFF), (RgbColor{1, 1, 1}));
    EXPECT_EQ(ColorHelper::ToColor({1, 1, 1}), QColor(Qt::white));
}

TEST(ColorHelper, PaletteHoldsTheSixColours) {
    const std::pair<RgbColor, QColor> palette[] = {
        {ColorHelper::Purple, QColor(180, 85, 182)}, {ColorHelper::Blue, QColor(96, 175, 220)},
        {ColorHelper::DarkBlue, QColor(44, 62, 80)}, {ColorHelper::Green, QColor(119, 208, 101)},
        {ColorHelper::Gray, QColor(115, 129, 130)},  {ColorHelper::LightGray, QColor(242, 242, 242)},
    };
    for (const auto& [entry, expected] : palette) EXPECT_EQ(ColorHelper::ToColor(entry), expected);
}

// 1.5 becomes 255 and -0.2 becomes 0. NaN compares false with both ends of a range, so it needs
// its own handling to end up as 0.
TEST(ColorHelper, ComponentsOutsideTheRangeAreHeldAtItsEnds) {
    EXPECT_EQ(ColorHelper::ToColor({1.5, -0.2, std::nan("")}), QColor(255, 0, 0));
}

}  // namespace
