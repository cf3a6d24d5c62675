#include <gtest/gtest.h>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"

namespace menu_journey {

using journeys::JourneyApp;
using journeys::Sv;
using namespace std::chrono_literals;

// Each entry of the side menu opens its own page, and only that: the tap that chooses an entry
// never also reaches the page under the menu (the start page's shortcuts lie under "Start").
TEST(MenuJourney, EachEntryOpensItsOwnPageAndNothingUnderTheMenu) {
    const struct {
        const char* entry;
        const char* page;
    } entries[] = {
        {"MenuEntry4Title", "StartPage"},        {"MenuEntry3Title", "FeaturePage36"},
        {"MenuEntry6Title", "StoreListPage"},    {"MenuEntry7Title", "FeaturePage21"},
        {"MenuEntry1Title", "ProductListPage"},  {"FeaturePage02Title", "FeaturePage02"},
        {"FeaturePage01Title", "FeaturePage01"}, {"MenuEntry4Title", "StartPage"},
    };
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(journeys::StartIn(app, QStringLiteral("Sweden")));
        for (const auto& e : entries) {
            ASSERT_TRUE(app.OpenFromMenu(Sv(e.entry))) << e.entry;
            ASSERT_TRUE(JourneyApp::WaitFor([&] { return app.VisiblePage() != QStringLiteral("MenuPage"); }));
            // Long enough for a tap that went through to open its page too.
            JourneyApp::WaitFor([] { return false; }, 500ms);
            EXPECT_EQ(app.VisiblePage(), QString::fromLatin1(e.page)) << "after " << e.entry;
        }
        EXPECT_FALSE(app.FindItem(QStringLiteral("backButton"))) << "the start page is the root: no back button";
    });
}

}  // namespace menu_journey
