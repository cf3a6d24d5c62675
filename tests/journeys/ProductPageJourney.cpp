#include <gtest/gtest.h>

#include <QQuickItem>
#include <functional>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"
#include "toolkit/text/Format.h"

namespace product_page_journey {

using journeys::JourneyApp;
using journeys::Sv;
using namespace std::chrono_literals;

QString Drawn(JourneyApp& app) { return app.DrawnTexts().join(QStringLiteral(" | ")); }

// Scrolls the page down until `shown` holds, at most `swipes` times.
::testing::AssertionResult ScrollUntil(JourneyApp& app, const std::function<bool()>& shown, const QString& what,
                                       int swipes = 12) {
    for (int swipe = 0; swipe <= swipes; ++swipe) {
        if (JourneyApp::WaitFor(shown, 500ms)) return ::testing::AssertionSuccess();
        app.ScrollDown();
    }
    return ::testing::AssertionFailure() << what.toStdString()
                                         << " not reached by scrolling; drawn: " << Drawn(app).toStdString();
}

// Scrolls the page back up to its top, where the add button is.
::testing::AssertionResult ScrollToTheTop(JourneyApp& app) {
    for (int swipe = 0; swipe <= 12; ++swipe) {
        if (JourneyApp::WaitFor([&] { return app.Shows(Sv("AddToListButtonText")); }, 500ms))
            return ::testing::AssertionSuccess();
        app.ScrollUp();
    }
    return ::testing::AssertionFailure() << "the top of the product page not reached; drawn: "
                                         << Drawn(app).toStdString();
}

// The product page of `product` is on top, loaded.
bool OnProductPage(JourneyApp& app, const QString& product) {
    return app.VisiblePage() == QStringLiteral("ProductDetailsPage") && app.BarTitle() == product;
}

// A link row of the product page, the page it opens and what that page shows once its content came.
struct Section {
    const char* link;
    const char* page;
    const char* title;
    std::function<bool(JourneyApp&, const QString& product)> content;
};

bool ShowsProducts(JourneyApp& app, const QString&) { return !journeys::DrawnProductNames(app).isEmpty(); }

const std::vector<Section>& Sections() {
    static const std::vector<Section> sections{
        {"SectionLink1", "FeaturePage16", "FeaturePage16Title",
         [](JourneyApp& app, const QString&) { return app.Shows(QStringLiteral("Weight")); }},
        {"SectionLink2", "FeaturePage20", "FeaturePage20Title",
         [](JourneyApp& app, const QString& product) {
             return app.Shows(QStringLiteral("Review 1 of %1.").arg(product));
         }},
        {"SectionLink3", "FeaturePage07", "FeaturePage07Title",
         [](JourneyApp& app, const QString& product) {
             return app.Shows(QStringLiteral("Question 1 about %1?").arg(product));
         }},
        {"SectionLink4", "FeaturePage18", "FeaturePage18Title", ShowsProducts},
        {"SectionLink5", "FeaturePage06", "FeaturePage06Title", ShowsProducts},
        {"SectionLink6", "FeaturePage19", "FeaturePage19Title", ShowsProducts},
        {"SectionLink7", "FeaturePage08", "FeaturePage08Title",
         [](JourneyApp& app, const QString&) { return !app.FindItems(QStringLiteral("videoPlayer")).isEmpty(); }},
    };
    return sections;
}

// Opens every section link of the product page on top, each from the product page, checks that
// its page shows its content, and goes back. Answers the links the page has, in order.
QStringList WalkTheSections(JourneyApp& app, const QString& product) {
    QStringList walked;
    // The links lie at the end of the page.
    EXPECT_TRUE(ScrollUntil(
        app, [&] { return app.FindItem(QStringLiteral("SectionLinks")) != nullptr; },
        QStringLiteral("the section links")));
    for (int swipe = 0; swipe < 4; ++swipe) app.ScrollDown();
    for (const Section& section : Sections()) {
        const QString link = QString::fromLatin1(section.link);
        if (!app.FindItem(link)) continue;  // the product has no such section
        SCOPED_TRACE(section.page);
        walked.append(link);
        if (!app.Shows(Sv(section.title))) {
            ADD_FAILURE() << "the link " << section.link << " does not say " << Sv(section.title);
            continue;
        }
        EXPECT_TRUE(app.TapItem(link));
        EXPECT_TRUE(app.WaitForPage(QString::fromLatin1(section.page))) << "on " << app.VisiblePage();
        EXPECT_TRUE(JourneyApp::WaitFor([&] { return section.content(app, product); }))
            << section.page << " without content; drawn: " << Drawn(app);
        EXPECT_EQ(app.BarTitle(), Sv(section.title));
        app.Screenshot(QStringLiteral("journey-product-section-%1").arg(QString::fromLatin1(section.page)));
        EXPECT_TRUE(app.Back());
        EXPECT_TRUE(JourneyApp::WaitFor([&] { return OnProductPage(app, product); }))
            << "back lands on " << app.VisiblePage() << " titled " << app.BarTitle();
        // Back on the product page, the page is where the customer left it: the link still drawn.
        EXPECT_TRUE(app.WaitForText(Sv(section.title), 2s))
            << "back on the product page, the link is gone; drawn: " << Drawn(app);
    }
    return walked;
}

// A product found by a search: its page shows its picture and description; a tap on the picture
// opens the carousel once; each section link opens its section with content and Back returns to
// the product; adding it says so and stores it in the saved list; a store chosen for its stock is
// named with its stock on the product page and in the saved list.
TEST(ProductPageJourney, AProductPageShowsItsProductOpensItsSectionsAndKeepsItsStore) {
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        ASSERT_TRUE(journeys::StartIn(app, QStringLiteral("Sweden")));
        ASSERT_TRUE(journeys::SearchFromStart(app, QStringLiteral("organic")));
        // In the sample data this product has pictures, facts, reviews, questions and videos; the
        // product before it has no picture but similar products, accessories and bundles.
        const QString organic = QStringLiteral("Apples Organic");
        const QString classic = QStringLiteral("Apples Classic");
        ASSERT_TRUE(journeys::DrawnProductNames(app).contains(organic))
            << journeys::DrawnProductNames(app).join(QStringLiteral(" | "));
        ASSERT_TRUE(app.TapText(organic));
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return OnProductPage(app, organic); }))
            << "on " << app.VisiblePage() << " titled " << app.BarTitle();
        ASSERT_TRUE(app.WaitForText(Sv("AddToListButtonText")));

        // The picture, loaded and drawn.
        QQuickItem* picture = nullptr;
        ASSERT_TRUE(JourneyApp::WaitFor([&] {
            picture = app.FindItem(QStringLiteral("LargeImage"));
            return picture && picture->property("status").toInt() == 1 && app.PixelsStandingOut(picture) > 100;
        })) << "no picture drawn";
        app.Screenshot(QStringLiteral("journey-product-page"));

        // Two quick taps on the picture open one carousel.
        ASSERT_TRUE(app.DoubleTapItem(QStringLiteral("LargeImage")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("ItemCarouselPage")));
        app.Screenshot(QStringLiteral("journey-product-carousel"));
        ASSERT_TRUE(app.Back());
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return OnProductPage(app, organic); }))
            << "back from the carousel lands on " << app.VisiblePage();

        // The description, under the stock block.
        EXPECT_TRUE(ScrollUntil(
            app, [&] { return app.ShowsContaining(QStringLiteral("Apples Organic from ")); },
            QStringLiteral("the description")));
        app.Screenshot(QStringLiteral("journey-product-description"));

        EXPECT_EQ(WalkTheSections(app, organic),
                  (QStringList{"SectionLink1", "SectionLink2", "SectionLink3", "SectionLink7"}));

        // Added to the list: the toast says so, and the list stored holds the product.
        ASSERT_TRUE(ScrollToTheTop(app));
        ASSERT_TRUE(app.TapText(Sv("AddToListButtonText")));
        EXPECT_TRUE(app.WaitForText(Sv("ProductActionToastText"))) << Drawn(app);
        const QString listsKey = QStringLiteral("saved-product-lists");
        EXPECT_TRUE(JourneyApp::WaitFor([&] {
            return journeys::StoredText(app.DatabasePath(), listsKey).contains(organic);
        })) << journeys::StoredText(app.DatabasePath(), listsKey);

        // A store for the stock, from the stock per store: the product page names it and shows
        // the stock the store list showed for it.
        const QString store = QStringLiteral("Brevinkart Fjallby");
        ASSERT_TRUE(app.TapItem(QStringLiteral("StatusLink")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("FeaturePage10")));
        ASSERT_TRUE(app.WaitForText(store));
        const QString inStock = Sv("StatusText1");  // the stock the list shows for this store: few left
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return app.Shows(inStock); })) << Drawn(app);
        app.Screenshot(QStringLiteral("journey-product-stores"));
        ASSERT_TRUE(app.TapText(store));
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return OnProductPage(app, organic); }))
            << "choosing a store lands on " << app.VisiblePage();
        EXPECT_TRUE(app.WaitForText(toolkit::Format(Sv("InStockAtStoreFormat"), store))) << Drawn(app);
        QQuickItem* status = nullptr;
        EXPECT_TRUE(JourneyApp::WaitFor([&] {
            status = app.FindItem(QStringLiteral("StatusText"));
            return status && status->property("text").toString() == inStock;
        })) << (status ? status->property("text").toString() : QStringLiteral("(no status)"));
        app.Screenshot(QStringLiteral("journey-product-store-chosen"));

        // The product before it: the sections that list products. (The added toast lies over the
        // bar for its two seconds: the customer waits for it to go.)
        ASSERT_TRUE(app.WaitForNoText(Sv("ProductActionToastText")));
        ASSERT_TRUE(app.Back());
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("ProductSearchPage")));
        ASSERT_TRUE(app.TapText(classic));
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return OnProductPage(app, classic); }));
        EXPECT_EQ(WalkTheSections(app, classic), (QStringList{"SectionLink4", "SectionLink5", "SectionLink6"}));

        // The saved list names the same store.
        ASSERT_TRUE(app.OpenFromMenu(Sv("MenuEntry1Title")));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("ProductListPage")));
        ASSERT_TRUE(app.WaitForText(organic));
        QQuickItem* storeName = nullptr;
        EXPECT_TRUE(JourneyApp::WaitFor([&] {
            storeName = app.FindItem(QStringLiteral("StoreNameLabel"));
            return storeName && storeName->property("text").toString() == store;
        })) << (storeName ? storeName->property("text").toString() : QStringLiteral("(no store name)"));
        // The title fits beside the list's five tools.
        EXPECT_EQ(app.BarTitle(), Sv("ProductListPageTitle"));
        app.Screenshot(QStringLiteral("journey-product-saved-list"));
    });
}

}  // namespace product_page_journey
