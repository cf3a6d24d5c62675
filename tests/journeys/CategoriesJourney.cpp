#include <algorithm>
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"

namespace categories_journey {

using journeys::JourneyApp;
using journeys::ShownResultCount;
using journeys::Sv;
using namespace std::chrono_literals;

// The first amount a drawn text shows ("1 234,95" or "12.50"), as a number; -1 when none.
double AmountIn(const QString& text) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression amount(QStringLiteral("(\\d[\\d\\s\\x{00A0}]*)(?:[.,](\\d+))?"));
    QString plain = text;
    plain.remove(tags);
    const auto match = amount.match(plain);
    if (!match.hasMatch()) return -1;
    QString whole = match.captured(1);
    whole.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}]")));
    return (whole + QLatin1Char('.') + (match.captured(2).isEmpty() ? QStringLiteral("0") : match.captured(2)))
        .toDouble();
}

// The amounts the drawn product rows show as their price.
QList<double> DrawnPrices(JourneyApp& app) {
    QList<double> prices;
    for (QQuickItem* line : app.FindItems(QStringLiteral("priceLine")))
        prices.append(AmountIn(line->property("text").toString()));
    return prices;
}

// The requests for categories and products the app sent so far (pictures aside: they may come
// from the service or the picture cache).
QStringList DataRequests(JourneyApp& app) {
    QStringList lines;
    for (const QString& line : app.Service().Requests())
        if (!line.contains(QStringLiteral("/images/")) &&
            (line.contains(QStringLiteral("/categories")) || line.contains(QStringLiteral("/products"))))
            lines.append(line);
    return lines;
}

// Whether the filter panel draws the value row `name` as the chosen one.
bool DrawnChosen(JourneyApp& app, const QString& name) {
    QQuickItem* row = app.FindItem(QStringLiteral("row_") + name);
    return row && row->property("horizontalAlignment").toInt() == Qt::AlignHCenter;
}

// The range from the start page's shortcut: each level opens below the one before and comes back,
// without loading anything again, when the customer goes back; the products of a level can be
// narrowed by brand and by price in the filter panel.
TEST(CategoriesJourney, LevelsComeBackAsTheyWereAndFiltersNarrowTheProducts) {
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(journeys::StartIn(app, QStringLiteral("Sweden")));
        ASSERT_TRUE(app.TapText(Sv("MenuEntry3Title")));
        ASSERT_TRUE(app.WaitForText(QStringLiteral("Fruit and vegetables")));

        // Down: a level with its own "all products" entry, a deeper level, a list of products.
        ASSERT_TRUE(app.TapText(QStringLiteral("Fruit and vegetables")));
        ASSERT_TRUE(app.WaitForText(QStringLiteral("Herbs and salads")));
        EXPECT_TRUE(app.Shows(Sv("AllProductsText")));
        app.Screenshot(QStringLiteral("journey-categories-level"));
        ASSERT_TRUE(app.TapText(QStringLiteral("Herbs and salads")));
        ASSERT_TRUE(app.WaitForText(QStringLiteral("Fresh herbs")));
        ASSERT_TRUE(app.TapText(QStringLiteral("Fresh herbs")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("ProductSearchPage")));
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return ShownResultCount(app) > 0; }));
        EXPECT_LT(ShownResultCount(app), 30) << "one product list of the sample range";
        const QStringList leafRows = journeys::DrawnProductNames(app);
        ASSERT_FALSE(leafRows.isEmpty());
        for (const QString& name : leafRows)
            EXPECT_TRUE(name.startsWith(QStringLiteral("Fresh herbs"))) << name.toStdString();

        // Back up, level by level, each as it was and nothing asked for again.
        const QStringList requests = DataRequests(app);
        struct Level {
            QString shows;
            QString alsoShows;
        };
        const Level levels[] = {{QStringLiteral("Fresh herbs"), QStringLiteral("Salad leaves")},
                                {QStringLiteral("Herbs and salads"), Sv("AllProductsText")},
                                {QStringLiteral("Fruit and vegetables"), QStringLiteral("Fruit and vegetables")}};
        for (const Level& level : levels) {
            ASSERT_TRUE(app.Back());
            ASSERT_TRUE(app.WaitForText(level.shows)) << "on " << app.VisiblePage().toStdString();
            EXPECT_TRUE(app.Shows(level.alsoShows)) << level.alsoShows.toStdString();
        }
        EXPECT_EQ(DataRequests(app), requests) << "going back loaded something again";

        // All products of the top level, then the filter panel.
        ASSERT_TRUE(app.TapText(QStringLiteral("Fruit and vegetables")));
        ASSERT_TRUE(app.TapText(Sv("AllProductsText")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("ProductSearchPage")));
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return ShownResultCount(app) > 30; }));
        const qint64 all = ShownResultCount(app);
        ASSERT_TRUE(app.TapItem(QStringLiteral("toolbarItem_") + Sv("ProductFilterTitle")));
        ASSERT_TRUE(app.TapText(Sv("ProductFilterSecondGroupTitle")));

        // A brand narrows the products to its count.
        const QString brand = QStringLiteral("Eco Nest");
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return app.FindItem(QStringLiteral("row_") + brand) != nullptr; }));
        const QString brandRow = app.FindItem(QStringLiteral("row_") + brand)->property("text").toString();
        const qint64 ofBrand = brandRow.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toLongLong();
        ASSERT_GT(ofBrand, 1) << brandRow.toStdString();
        ASSERT_LT(ofBrand, all);
        ASSERT_TRUE(app.TapItem(QStringLiteral("row_") + brand));
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return ShownResultCount(app) == ofBrand; }))
            << ShownResultCount(app) << " shown for " << ofBrand;
        EXPECT_TRUE(app.WaitForText(brand)) << "the chosen brand is the group's value";
        ASSERT_TRUE(app.TapText(Sv("ProductFilterSecondGroupTitle")));
        EXPECT_TRUE(JourneyApp::WaitFor([&] { return DrawnChosen(app, brand); }))
            << "the brand list after the search shows the brand not chosen";

        // The lower thumb moved to the right: the price labels and the thumb follow, and so do
        // the rows, none cheaper than the range.
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return app.FindItem(QStringLiteral("lowerThumb")) != nullptr; }));
        const QString lowerBefore = app.FindItem(QStringLiteral("lowerPriceLabel"))->property("text").toString();
        const double thumbBefore = app.DrawnRect(app.FindItem(QStringLiteral("lowerThumb"))).center().x();
        app.Screenshot(QStringLiteral("journey-filter-brand"));
        ASSERT_TRUE(app.DragSlider(QStringLiteral("lowerThumb"), 110));
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return ShownResultCount(app) >= 0 && ShownResultCount(app) < ofBrand; }))
            << ShownResultCount(app) << " of " << ofBrand;
        const QString lowerAfter = app.FindItem(QStringLiteral("lowerPriceLabel"))->property("text").toString();
        EXPECT_NE(lowerAfter, lowerBefore);
        const double lowest = AmountIn(lowerAfter);
        EXPECT_GT(app.DrawnRect(app.FindItem(QStringLiteral("lowerThumb"))).center().x(), thumbBefore + 50);
        EXPECT_LT(app.DrawnRect(app.FindItem(QStringLiteral("lowerThumb"))).center().x(),
                  app.DrawnRect(app.FindItem(QStringLiteral("upperThumb"))).center().x() - 10)
            << "the thumbs keep a step apart";
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return !DrawnPrices(app).isEmpty(); }));
        const auto noneCheaper = [&] {
            const QList<double> prices = DrawnPrices(app);
            return std::none_of(prices.begin(), prices.end(), [&](double price) { return price < lowest - 5; });
        };
        EXPECT_TRUE(JourneyApp::WaitFor(noneCheaper)) << "rows cheaper than the range's lower end stay drawn";
        EXPECT_TRUE(JourneyApp::WaitFor([&] { return DrawnChosen(app, brand); }))
            << "the brand is no longer shown chosen after the price search";
        app.Screenshot(QStringLiteral("journey-filter-price"));
    });
}

}  // namespace categories_journey
