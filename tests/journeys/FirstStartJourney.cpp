#include <gtest/gtest.h>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneyTexts.h"

namespace {

using journeys::En;
using journeys::JourneyApp;
using journeys::Sv;

// A new customer in the north: the app asks for the country first; Sweden brings the start page in
// Swedish with the nearest store; the next start goes straight there.
TEST(FirstStartJourney, TheCountryIsAskedOnceAndTheAppSpeaksItsLanguage) {
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("FeaturePage28"))) << app.VisiblePage().toStdString();
        app.Screenshot(QStringLiteral("journey-first-start-region"));
        ASSERT_TRUE(app.TapText(QStringLiteral("Sweden")));
        ASSERT_TRUE(app.WaitForText(QStringLiteral("Brevinkart Dalnas"))) << app.DrawnTexts().join(" | ").toStdString();
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("StartPage")));
        EXPECT_FALSE(app.Shows(QStringLiteral("Sweden")));
        app.Screenshot(QStringLiteral("journey-first-start-swedish"));
        ASSERT_TRUE(app.TapItem(QStringLiteral("menuButton")));
        EXPECT_TRUE(app.WaitForText(Sv("MenuEntry1Title"))) << app.DrawnTexts().join(" | ").toStdString();
        EXPECT_FALSE(app.Shows(En("MenuEntry1Title")));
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
