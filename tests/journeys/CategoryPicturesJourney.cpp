#include <gtest/gtest.h>

#include <QQuickItem>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"

namespace {

using journeys::JourneyApp;
using journeys::Sv;

// How many of the drawn category rows show a picture that can be seen.
int RowsWithPictures(JourneyApp& app) {
    int seen = 0;
    for (QQuickItem* icon : app.FindItems(QStringLiteral("EntryIcon")))
        if (app.PixelsStandingOut(icon) > 20) ++seen;
    return seen;
}

// The range from the start page's shortcut: every category the customer sees on the first two
// levels has a picture, and a deeper level shows its parent's.
TEST(CategoryPicturesJourney, EveryCategoryOnTheFirstTwoLevelsHasItsPicture) {
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(journeys::StartIn(app, QStringLiteral("Sweden")));
        ASSERT_TRUE(app.TapText(Sv("MenuEntry3Title")));
        ASSERT_TRUE(app.WaitForText(QStringLiteral("Fruit and vegetables")));
        const auto top = [&] { return RowsWithPictures(app) == app.FindItems(QStringLiteral("EntryIcon")).size(); };
        ASSERT_TRUE(JourneyApp::WaitFor(top))
            << RowsWithPictures(app) << " of " << app.FindItems(QStringLiteral("EntryIcon")).size();
        EXPECT_GE(RowsWithPictures(app), 8) << app.DrawnTexts().join(" | ").toStdString();
        app.Screenshot(QStringLiteral("journey-categories-top"));

        ASSERT_TRUE(app.TapText(QStringLiteral("Fruit and vegetables")));
        ASSERT_TRUE(app.WaitForText(QStringLiteral("Herbs and salads")));
        // The three categories of this level and the entry for all of its products.
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return RowsWithPictures(app) == 4; }))
            << RowsWithPictures(app) << "; drawn: " << app.DrawnTexts().join(" | ").toStdString();
        app.Screenshot(QStringLiteral("journey-categories-second"));
    });
}

}  // namespace
