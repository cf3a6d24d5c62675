#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QQuickItem>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneyTexts.h"

namespace {

using journeys::En;
using journeys::JourneyApp;
using journeys::Sv;
using ::testing::IsEmpty;

// A new customer in the north: the app asks for the country first; Sweden brings the start page in
// Swedish with the nearest store; the next start goes straight there.
TEST(FirstStartJourney, TheCountryIsAskedOnceAndTheAppSpeaksItsLanguage) {
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("FeaturePage28"))) << app.VisiblePage().toStdString();
        app.Screenshot(QStringLiteral("journey-first-start-region"));
        // Nothing is chosen yet: every country is offered, also the one the device's language names.
        for (const char* key : {"RegionName1", "RegionName2", "RegionName3", "RegionName4", "RegionName5", "RegionName6"})
            EXPECT_TRUE(app.WaitForText(En(key))) << key;
        ASSERT_TRUE(app.TapText(QStringLiteral("Sweden")));
        ASSERT_TRUE(app.WaitForText(QStringLiteral("Brevinkart Dalnas"))) << app.DrawnTexts().join(" | ").toStdString();
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("StartPage")));
        EXPECT_FALSE(app.Shows(QStringLiteral("Sweden")));
        app.Screenshot(QStringLiteral("journey-first-start-swedish"));
        // Both shortcuts on the blue band show their icon, and everything a finger can tap is big
        // enough for one.
        const auto icons = app.FindItems(QStringLiteral("ShortcutIcon"));
        ASSERT_EQ(icons.size(), 2);
        for (QQuickItem* icon : icons) EXPECT_GT(app.PixelsStandingOut(icon), 20);
        EXPECT_THAT(app.SmallTapTargets(), IsEmpty());
        ASSERT_TRUE(app.TapItem(QStringLiteral("menuButton")));
        EXPECT_TRUE(app.WaitForText(Sv("MenuEntry1Title"))) << app.DrawnTexts().join(" | ").toStdString();
        EXPECT_FALSE(app.Shows(En("MenuEntry1Title")));
        // The menu's rows are 42 points high, one against the next.
        EXPECT_THAT(app.SmallTapTargets(QSizeF(44, 42)), IsEmpty());
    });
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(app.WaitForText(QStringLiteral("Brevinkart Dalnas")));
        EXPECT_EQ(app.VisiblePage(), QStringLiteral("StartPage"));
        EXPECT_FALSE(app.Shows(QStringLiteral("Sweden"))) << "the country was asked again";
        ASSERT_TRUE(app.TapItem(QStringLiteral("menuButton")));
        EXPECT_TRUE(app.WaitForText(Sv("MenuEntry1Title")));
    });
}

}  // namespace
