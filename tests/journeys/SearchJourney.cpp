#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"

namespace search_journey {

using journeys::JourneyApp;
using journeys::ShownResultCount;
using journeys::Sv;
using namespace std::chrono_literals;

// Adds the rows drawn now to `seen`, the list's rows from the top as far as they were scrolled
// through: the drawn rows continue from where the first of them was seen last.
void Merge(QStringList& seen, const QStringList& drawn) {
    if (drawn.isEmpty()) return;
    const qsizetype at = seen.lastIndexOf(drawn.first());
    const qsizetype from = at < 0 ? 0 : seen.size() - at;
    for (qsizetype i = from; i < drawn.size(); ++i) seen.append(drawn[i]);
}

// Scrolls the result list down to its end; answers every row passed, top to bottom. A page still
// loading when the list reaches the bottom shows on the next swipe; three swipes that show nothing
// new end it.
QStringList ScrollToTheEnd(JourneyApp& app, qint64 expected) {
    QStringList seen;
    Merge(seen, journeys::DrawnProductNames(app));
    int unchanged = 0;
    while (seen.size() < expected && unchanged < 3) {
        const QStringList before = journeys::DrawnProductNames(app);
        app.ScrollDown();
        JourneyApp::WaitFor([&] { return journeys::DrawnProductNames(app) != before; }, 5s);
        const qsizetype count = seen.size();
        Merge(seen, journeys::DrawnProductNames(app));
        unchanged = seen.size() == count ? unchanged + 1 : 0;
    }
    return seen;
}

// The page numbers of the product searches the app sent, in order.
QList<int> SearchedPages(JourneyApp& app) {
    static const QRegularExpression page(QStringLiteral("[?&]page=(\\d+)"));
    QList<int> pages;
    for (const QString& line : app.Service().Requests()) {
        if (!line.contains(QStringLiteral("/products/search?"))) continue;
        const auto match = page.match(line);
        if (match.hasMatch()) pages.append(match.captured(1).toInt());
    }
    return pages;
}

// A free-text search on a first start (no category tree stored yet): the result bar counts the
// hits, scrolling shows every one of them once, page by page, and asks for nothing after the
// last page; a row opens its product.
TEST(SearchJourney, ScrollingShowsEveryHitOnceAndARowOpensItsProduct) {
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(journeys::StartIn(app, QStringLiteral("Sweden")));
        ASSERT_TRUE(journeys::SearchFromStart(app, QStringLiteral("organic")));
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return ShownResultCount(app) > 0; }));
        const qint64 total = ShownResultCount(app);
        ASSERT_GT(total, 60) << "the sample data finds several pages of organic products";
        EXPECT_EQ(app.BarTitle(), QStringLiteral("\"organic\""));
        app.Screenshot(QStringLiteral("journey-search-first-page"));

        const QStringList rows = ScrollToTheEnd(app, total);
        EXPECT_EQ(rows.size(), total) << "rows reached by scrolling: " << rows.size();
        EXPECT_EQ(QSet<QString>(rows.begin(), rows.end()).size(), rows.size()) << "a product shown twice";
        app.Screenshot(QStringLiteral("journey-search-last-rows"));

        // One request per page, none after the last (a page shorter than 30 ends the list).
        QList<int> expectedPages;
        for (int page = 0; page * 30 < total; ++page) expectedPages.append(page);
        if (total % 30 == 0) expectedPages.append(static_cast<int>(total / 30));
        EXPECT_EQ(SearchedPages(app), expectedPages);

        const QString last = journeys::DrawnProductNames(app).last();
        ASSERT_TRUE(app.TapText(last));
        EXPECT_TRUE(JourneyApp::WaitFor([&] { return app.BarTitle() == last; }))
            << "on " << app.VisiblePage().toStdString() << " titled " << app.BarTitle().toStdString();
    });
}

}  // namespace search_journey
