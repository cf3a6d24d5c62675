#include <gtest/gtest.h>

#include <QQuickItem>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"

namespace settings_journey {

using journeys::En;
using journeys::JourneyApp;
using journeys::Sv;

// The campaign badges drawn in the result rows now.
int DrawnBadges(JourneyApp& app) {
    int badges = 0;
    for (QQuickItem* badge : app.FindItems(QStringLiteral("badge")))
        badges += badge->property("text").toString() == Sv("SecondBadgeText");
    return badges;
}

// The settings: the campaign-badge switch takes the badges off the next search; a second tap on
// the country row while its page slides in opens it once; a new country rebuilds the app in its
// language, and the information page shows its rows and its link.
TEST(SettingsJourney, TheBadgeSwitchAndTheCountryChangeWhatTheAppShows) {
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(journeys::StartIn(app, QStringLiteral("Sweden")));
        ASSERT_TRUE(journeys::SearchFromStart(app, QStringLiteral("organic")));
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return DrawnBadges(app) > 0; }))
            << "no campaign badge in the rows: " << app.DrawnTexts().join(" | ").toStdString();

        // The switch goes off.
        ASSERT_TRUE(app.OpenFromMenu(Sv("MenuEntry7Title")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("FeaturePage21")));
        ASSERT_TRUE(app.WaitForText(Sv("SettingsSwitchRowTitle")));
        app.Screenshot(QStringLiteral("journey-settings"));
        ASSERT_TRUE(app.TapItem(QStringLiteral("RowSwitch")));
        ASSERT_TRUE(JourneyApp::WaitFor(
            [&] { return !app.FindItem(QStringLiteral("RowSwitch"))->property("checked").toBool(); }));

        // The next search shows no campaign badge.
        ASSERT_TRUE(app.OpenFromMenu(Sv("MenuEntry4Title")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("StartPage")));
        ASSERT_TRUE(app.TapItem(QStringLiteral("SearchBox")));
        app.ClearField();  // the box still holds the last search
        app.Type(QStringLiteral("organic\n"));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("ProductSearchPage")));
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return !journeys::DrawnProductNames(app).isEmpty(); }));
        EXPECT_EQ(DrawnBadges(app), 0);

        // The country row, tapped twice by an impatient finger, opens one region page.
        ASSERT_TRUE(app.OpenFromMenu(Sv("MenuEntry7Title")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("FeaturePage21")));
        ASSERT_TRUE(app.DoubleTapText(Sv("SettingsRegionRowTitle")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("RegionSelectionPage")));
        ASSERT_TRUE(app.WaitForText(Sv("RegionName5")));
        EXPECT_FALSE(app.Shows(Sv("RegionName1"))) << "the country in use is not offered";
        app.Screenshot(QStringLiteral("journey-settings-region"));
        ASSERT_TRUE(app.Back());
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("FeaturePage21"))) << "a second region page was under the first";

        // The United Kingdom: confirmed, the app starts again in English.
        ASSERT_TRUE(app.TapText(Sv("SettingsRegionRowTitle")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("RegionSelectionPage")));
        ASSERT_TRUE(app.TapText(Sv("RegionName5")));
        ASSERT_TRUE(app.WaitForText(Sv("RegionChangeConfirmTitle")));
        ASSERT_TRUE(app.TapText(Sv("AcceptButtonText")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("StartPage")));
        ASSERT_TRUE(app.WaitForText(En("NearestStoreButtonText"))) << app.DrawnTexts().join(" | ").toStdString();
        EXPECT_FALSE(app.Shows(Sv("NearestStoreButtonText")));
        app.Screenshot(QStringLiteral("journey-settings-english"));

        // The information page: its rows and its link, in English now.
        ASSERT_TRUE(app.OpenFromMenu(En("FeaturePage02Title")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("FeaturePage02")));
        for (const char* key : {"InfoIntroText", "InfoFirstLabel", "InfoFirstValue", "InfoSecondLabel",
                                "InfoSecondValue", "InfoLinkText"})
            EXPECT_TRUE(app.ScrollToText(En(key), 5)) << key;
        app.Screenshot(QStringLiteral("journey-settings-information"));
    });
    journey.Leg([&](JourneyApp& app) {
        // The new country is kept: English at the next start, no question.
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("StartPage")));
        ASSERT_TRUE(app.WaitForText(En("NearestStoreButtonText")));
        EXPECT_FALSE(app.Shows(QStringLiteral("Sweden")));
    });
}

}  // namespace settings_journey
