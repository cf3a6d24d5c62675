/*
 * Checks how an orientation code and a display's pixel sizes and densities become portrait and
 * landscape answers, inches and size requests. Each test passes a fake device or display with
 * fixed answers to the static functions under test, so the expected numbers follow from
 * constructor arguments alone. The code is treated as a set of bits, which is why the tables also
 * try 0, 3 and 4.
 */
#include <gtest/gtest.h>

#include "core/services/DisplayMetricsExtensions.h"
#include "tests/core/FakeDeviceInfo.h"

namespace {

using brevinkart::DisplayMetricsExtensions;
using testsupport::FakeDeviceInfo;
using testsupport::FakeDisplayInfo;

TEST(DisplayMetricsExtensions, OrientationBitsAnswerEachTestOnItsOwn) {
    struct Case {
        int code;
        bool portrait;
        bool landscape;
    };
    // Bit 1 stands for portrait and bit 2 for landscape, so 3 answers yes to both and 4, which has
    // neither bit, to none.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {4, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const FakeDeviceInfo device(c.code, nullptr);
        EXPECT_EQ(DisplayMetricsExtensions::IsPortrait(device), c.portrait);
        EXPECT_EQ(DisplayMetricsExtensions::IsLandscape(device), c.landscape);
    }
}

TEST(DisplayMetricsExtensions, InchSizesOfAKnownScreen) {
    const FakeDisplayInfo display(/*height*/ 768, /*width*/ 1024, 132, 132);
    // 1024 / 132 is 7.758 and 768 / 132 is 5.818; the diagonal is 1280 / 132, or 9.697.
    EXPECT_NEAR(DisplayMetricsExtensions::ScreenWidthInches(display), 7.76, 0.005);
    EXPECT_NEAR(DisplayMetricsExtensions::ScreenHeightInches(display), 5.82, 0.005);
    EXPECT_NEAR(DisplayMetricsExtensions::ScreenSizeInches(display), 9.70, 0.005);
}

TEST(DisplayMetricsExtensions, AxesTradePlacesOutsidePortrait) {
    // Different densities per axis show which size pairs with which density.
    auto display = std::make_shared<FakeDisplayInfo>(/*height*/ 2000, /*width*/ 1000, /*xdpi*/ 100, /*ydpi*/ 400,
                                                     /*scale*/ 2.0);
    struct Case {
        int orientation;
        double width, height;                // inches
        double widthRequest, heightRequest;  // for one inch
    };
    // Portrait width is 1000 / 100 = 10 inches and its one-inch request 1 * 100 / 2 = 50.
    // Otherwise width takes the other axis: 2000 / 400 = 5 inches and 400 / 2 = 200.
    const Case cases[] = {
        {1, 10.0, 5.0, 50.0, 200.0},  // portrait
        {2, 5.0, 10.0, 200.0, 50.0},  // landscape
        {0, 5.0, 10.0, 200.0, 50.0},  // unknown: not portrait
        {3, 10.0, 5.0, 50.0, 200.0},  // both bits: portrait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const FakeDeviceInfo device(c.orientation, display);
        EXPECT_DOUBLE_EQ(DisplayMetricsExtensions::WidthInInches(device), c.width);
        EXPECT_DOUBLE_EQ(DisplayMetricsExtensions::HeightInInches(device), c.height);
        EXPECT_DOUBLE_EQ(DisplayMetricsExtensions::WidthRequestInInches(device, 1.0), c.widthRequest);
        EXPECT_DOUBLE_EQ(DisplayMetricsExtensions::HeightRequestInInches(device, 1.0), c.heightRequest);
    }
}

TEST(DisplayMetricsExtensions, ADeviceWithoutADisplayIsAnError) {
    const FakeDeviceInfo device(1, nullptr);
    EXPECT_THROW(DisplayMetricsExtensions::WidthInInches(device), std::logic_error);
}

}  // namespace
