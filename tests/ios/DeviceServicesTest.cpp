/*
 * Compares what is reported about the device, its display and the width of texts with values taken
 * from Qt. Where the answer depends on the machine, the expected value is computed from the
 * primary screen or the font metrics, so the tests do not need a certain screen. Orientation codes
 * and size requests are checked against fixed numbers.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <thread>
#include <vector>

#include "core/services/DisplayMetricsExtensions.h"
#include "ios/IosDeviceInfo.h"
#include "ios/IosDisplayInfo.h"
#include "ios/IosTextWidthMeasurer.h"

namespace {

using brevinkart::DisplayMetricsExtensions;
using brevinkart::ios::IosDeviceInfo;
using brevinkart::ios::IosDisplayInfo;

TEST(IosDeviceInfo, MapsScreenOrientationsToTheTwoBits) {
    // Portrait gives 1 and landscape 2, upright or inverted alike. PrimaryOrientation names
    // neither and gives 0.
    const std::pair<Qt::ScreenOrientation, int> cases[] = {
        {Qt::PortraitOrientation, 1},          {Qt::InvertedPortraitOrientation, 1}, {Qt::LandscapeOrientation, 2},
        {Qt::InvertedLandscapeOrientation, 2}, {Qt::PrimaryOrientation, 0},
    };
    for (const auto& [orientation, code] : cases) EXPECT_EQ(IosDeviceInfo::OrientationCode(orientation), code);
}

TEST(IosDeviceInfo, DescribesThePrimaryScreenAsInPortrait) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const IosDeviceInfo device;
    const auto display = device.Display();
    const double scale = screen->devicePixelRatio();
    // The longer side is always the height, in physical pixels: a screen of 1920 by 1080 at a
    // ratio of 2 gives a height of 3840 and a width of 2160.
    const int longSide = int(std::lround(std::max(screen->size().width(), screen->size().height()) * scale));
    const int shortSide = int(std::lround(std::min(screen->size().width(), screen->size().height()) * scale));
    EXPECT_EQ(display->Height(), longSide);
    EXPECT_EQ(display->Width(), shortSide);
    EXPECT_GT(display->Xdpi(), 0);
    EXPECT_GT(display->Ydpi(), 0);

    // A desktop screen has no sensor: its shape gives its orientation, and a
    // square one counts as landscape.
    const bool wide = screen->size().width() >= screen->size().height();
    EXPECT_EQ(DisplayMetricsExtensions::IsLandscape(device), wide);
    EXPECT_EQ(DisplayMetricsExtensions::IsPortrait(device), !wide);
    // On a wide screen the current width runs along the portrait height, so it is divided by the
    // vertical density.
    const double widthInches = screen->size().width() * scale / (wide ? display->Ydpi() : display->Xdpi());
    EXPECT_NEAR(DisplayMetricsExtensions::WidthInInches(device), widthInches, 1e-9);
}

TEST(IosDisplayInfo, SizeRequestsAreInDeviceIndependentPixels) {
    const IosDisplayInfo display(2048, 1536, 264, 264, 2.0);
    // One inch is 264 physical pixels, and at a ratio of 2.0 that makes 132; half an inch makes
    // 66.
    EXPECT_DOUBLE_EQ(display.WidthRequestInInches(1.0), 132.0);
    EXPECT_DOUBLE_EQ(display.HeightRequestInInches(0.5), 66.0);
    EXPECT_THROW(IosDisplayInfo(10, 10, 0, 96, 1), std::invalid_argument);
}

TEST(IosTextWidthMeasurer, AnswersTheDrawnWidthTimesTheFittersFactor) {
    brevinkart::ios::IosTextWidthMeasurer measurer;
    QFont small;
    // Sizes in pixels keep the fonts independent of the screen's density, which point sizes would
    // bring in.
    small.setPixelSize(10);
    QFont large = small;
    large.setPixelSize(40);
    EXPECT_EQ(measurer.Measure(QString(), small), 0.0);
    EXPECT_EQ(measurer.LastSize(), QSizeF(0, 0));
    const double hello = measurer.Measure("Hello", small);
    EXPECT_DOUBLE_EQ(hello, QFontMetricsF(small).horizontalAdvance("Hello") * 2.3);
    // LastSize keeps the width as drawn; only the returned value carries the factor 2.3.
    EXPECT_DOUBLE_EQ(hello, measurer.LastSize().width() * 2.3);
    EXPECT_GT(measurer.Measure("Hello world", small), hello);
    EXPECT_GT(measurer.Measure("Hello", large), hello);
}

TEST(IosDeviceInfo, OneDeviceObjectEvenWhenThreadsAskAtOnce) {
    // All eight slots exist before the first thread starts, so the references stay valid, and each
    // thread writes only its own slot. The joins come before the slots are read.
    std::vector<std::shared_ptr<IosDeviceInfo>> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = IosDeviceInfo::CurrentDevice(); });
    for (auto& thread : threads) thread.join();
    for (const auto& device : seen) EXPECT_EQ(device, IosDeviceInfo::CurrentDevice());
}

TEST(IosDeviceInfo, TellsTheTimeZoneLanguageAndMemory) {
    const auto device = IosDeviceInfo::CurrentDevice();
    // The tests run in UTC.
    EXPECT_EQ(device->TimeZone(), "UTC");
    EXPECT_EQ(device->TimeZoneOffset(), 0.0);
    EXPECT_FALSE(device->LanguageCode().isEmpty());
    const qint64 memory = IosDeviceInfo::TotalMemory();
    // The bound is 64 MiB, 67108864 bytes.
    EXPECT_GT(memory, qint64(64) << 20);
}

}  // namespace
