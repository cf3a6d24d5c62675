#include <gtest/gtest.h>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"

namespace saved_list_journey {

using journeys::JourneyApp;
using journeys::Sv;

// The saved list with `product` in a row, from the menu: the quantity its row shows.
QString ShownQuantityOf(JourneyApp& app, const QString& product) {
    if (!app.OpenFromMenu(Sv("MenuEntry1Title"))) return QStringLiteral("(no menu)");
    if (!app.WaitForPage(QStringLiteral("ProductListPage"))) return QStringLiteral("(no list page)");
    if (!app.WaitForText(product)) return QStringLiteral("(no row)");
    QQuickItem* quantity = nullptr;
    JourneyApp::WaitFor([&] { return (quantity = app.FindItem(QStringLiteral("QuantityEntry"))) != nullptr; });
    return quantity ? quantity->property("text").toString() : QStringLiteral("(no quantity)");
}

// A product found, opened and added is in the saved list, and still there after a restart.
TEST(SavedListJourney, AProductAddedIsInTheListAfterARestart) {
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(journeys::StartIn(app, QStringLiteral("Sweden")));
        ASSERT_TRUE(journeys::SearchFromStart(app, QStringLiteral("organic")));
        const QString product = journeys::DrawnProductNames(app).first();
        ASSERT_TRUE(app.TapText(product));
        ASSERT_TRUE(app.WaitFor([&] { return app.BarTitle() == product; }));
        ASSERT_TRUE(app.TapText(Sv("AddToListButtonText")));
        EXPECT_EQ(ShownQuantityOf(app, product), QStringLiteral("1"));
        app.Screenshot(QStringLiteral("journey-saved-list"));
        journey.Keep(QStringLiteral("product"), product);
    });
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(app.WaitForText(QStringLiteral("Brevinkart Dalnas")));
        EXPECT_EQ(ShownQuantityOf(app, journey.Kept(QStringLiteral("product"))), QStringLiteral("1"));
    });
}

}  // namespace saved_list_journey
