/*
 * Shows the store list page, the store map page and the tab page that holds both kinds of view,
 * and checks rows, pins and logged warnings while saving a picture of each screen. One service
 * process serves the whole suite, while SetUp builds a fresh chain of client, list source, cache
 * and list service for each test. The stores are loaded before a page is shown, and the same list
 * service object is registered for the pages and kept by the fixture. Expected pin counts are
 * therefore worked out from the loaded data and not written as fixed numbers.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTest>
#include <algorithm>
#include <iostream>
#include <memory>

#include "app/controls/StoreList.h"
#include "app/pages/FeaturePage27.h"
#include "app/pages/PageFactory.h"
#include "app/pages/StoreListPage.h"
#include "app/pages/StoreMapPage.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiSettings.h"
#include "core/services/ListSource.h"
#include "core/services/LocalObjectCache.h"
#include "core/services/StoreListService.h"
#include "tests/pages/StorePagesFixture.h"
#include "tests/support/NorthContext.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WarningLog.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/ui/map/MapView.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;
using testsupport::WaitUntil;

// The store pages over the sample service's stores of the north market, the
// device a few hundred metres from the Alvik store, each screen written to
// the screenshot folder.
class StorePagesScreenshotsTest : public storepages::StorePagesFixture {
protected:
    // The googletest framework calls this once before the first test of the suite, so the process
    // is started a single time and its address stays the same for each SetUp.
    static void SetUpTestSuite() { service_ = std::make_unique<testsupport::SampleServiceProcess>(); }
    static void TearDownTestSuite() { service_.reset(); }

    void SetUp() override {
        // The base part has to run first, because the lines below use inherited members such as
        // geolocator, location and store.
        StorePagesFixture::SetUp();
        ApiSettings::SetBaseAddress(service_->BaseUrl());
        auto api = std::make_shared<ApiClient>(&manager, nullptr);
        auto cache = std::make_shared<LocalObjectCache>(folder.FilePath(QStringLiteral("app.db")),
                                                        std::make_shared<toolkit::JsonSerializer>());
        const auto context = std::make_shared<testsupport::NorthContext>();
        stores = std::make_shared<StoreListService>(std::make_shared<StoreListSource>(api, context), cache, context);
        // Blocks until the load has ended, so the pages and StoresWithPosition start from a
        // finished list and the tests need no wait for the first data.
        RunSync(stores->LoadAsync(false));
        store.Services.Register<IStoreListService>(stores);
        store.Services.Register<OpeningHoursService>(std::make_shared<OpeningHoursService>(stores, location));
        geolocator->Enabled = true;
        location->SetPosition({63.8262, 20.2585});
        // The store tab page's list tab is the page of kind 1.
        pageFactory = std::make_shared<PageFactory>(
            [](int kind) -> QCoro::Task<toolkit::ui::Page*> {
                // Any other kind yields a null page, so a tab that asked for a different kind
                // would get nothing from this factory.
                co_return kind == FeaturePage27::StoreListPageKind ? new StoreListPage() : nullptr;
            },
            [] {});
        store.Services.Register<IPageFactory>(pageFactory);
    }

    // Gives the number of pins a map should show. A list that has not been loaded counts as empty
    // and gives 0, and a store without a position is left out: three stores of which one has no
    // position give 2.
    int StoresWithPosition() const {
        int count = 0;
        for (const auto& s : stores->Stores().value_or(QList<std::shared_ptr<Store>>()))
            if (s->Position) ++count;
        return count;
    }

    static inline std::unique_ptr<testsupport::SampleServiceProcess> service_;
    testsupport::TempFolder folder;
    QNetworkAccessManager manager;
    std::shared_ptr<StoreListService> stores;
    std::shared_ptr<PageFactory> pageFactory;
};

TEST_F(StorePagesScreenshotsTest, TheStoreListInItsThreeModes) {
    testsupport::WarningLog warnings;
    // Without this check the pin comparison further down could pass with 0 pins against 0 stores
    // and prove nothing.
    ASSERT_GT(StoresWithPosition(), 0);
    StoreListPage* page = Show(new StoreListPage());
    EXPECT_EQ(page->Segments().SelectedIndex(), StoreModeSegments::Nearest);
    harness.Grab();
    const QStringList nearest = ShownStoreNames(&page->StoresList());
    ASSERT_FALSE(nearest.isEmpty());
    // The position set in SetUp decides which store comes first. Only the end of the name is
    // compared, so text in front of the place name does not matter.
    EXPECT_TRUE(nearest.front().endsWith(QStringLiteral("Alvik"))) << nearest.front().toStdString();
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(harness.GrabToPng(QStringLiteral("store-map-list-nearest"))));

    page->Segments().Choose(StoreModeSegments::ByName);
    // A strict "less than", as std::is_sorted requires, so two equal names next to each other
    // still count as sorted. The wait and the final check share it and cannot disagree about the
    // order.
    const auto byNameOrder = [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; };
    // The sort by name asks the store list anew: wait for its rows.
    QTest::qWaitFor(
        [&] {
            // An empty list counts as sorted, so the rows must also be present, or the wait could
            // end while the list is being refilled.
            const QStringList shown = ShownStoreNames(&page->StoresList());
            return !shown.isEmpty() && std::is_sorted(shown.begin(), shown.end(), byNameOrder);
        },
        10000);
    // The result of the wait is not used. The names are read again and checked here, so a time-out
    // shows up as a failed expectation that prints the names in the order found.
    const QStringList byName = ShownStoreNames(&page->StoresList());
    ASSERT_FALSE(byName.isEmpty());
    EXPECT_TRUE(std::is_sorted(byName.begin(), byName.end(), byNameOrder))
        << byName.join(QStringLiteral(", ")).toStdString();
    harness.GrabToPng(QStringLiteral("store-map-list-by-name"));

    page->Segments().Choose(StoreModeSegments::Map);
    // There is no wait before this line: the pins are expected to be in place as soon as the map
    // mode has been chosen.
    EXPECT_EQ(static_cast<int>(page->StoreMap().Pins().size()), StoresWithPosition());
    std::cout << "store list map: " << page->StoreMap().Pins().size() << " pins\n";
    harness.GrabToPng(QStringLiteral("store-map-list-map"));
    EXPECT_EQ(warnings.Text(), "");
}

TEST_F(StorePagesScreenshotsTest, TheStoreMapPage) {
    // Created before the page, so that the check at the end also covers warnings logged while the
    // page is built and shown.
    testsupport::WarningLog warnings;
    StoreMapPage* page = Show(new StoreMapPage());
    // Centring finishes some time after the page is shown. The checks and the picture come after
    // it, so that they see the map in its final place.
    ASSERT_TRUE(WaitUntil([&] { return page->IsCentered(); }));
    EXPECT_TRUE(page->StoreMap().isVisible());
    EXPECT_EQ(static_cast<int>(page->StoreMap().Pins().size()), StoresWithPosition());
    EXPECT_TRUE(page->StoreMap().IsShowingUser());
    harness.GrabToPng(QStringLiteral("store-map-map-page"));
    EXPECT_EQ(warnings.Text(), "");
}

TEST_F(StorePagesScreenshotsTest, TheStoreTabPage) {
    testsupport::WarningLog warnings;
    FeaturePage27* tabs = Show(new FeaturePage27());
    // Stops the test here on a wrong count, because the lines below index the first child and
    // select the second tab.
    ASSERT_EQ(tabs->Count(), 2);
    // The cast gives null for any other page type, so this shows that the page made by the factory
    // in SetUp ended up as the first tab.
    EXPECT_TRUE(qobject_cast<StoreListPage*>(tabs->Children()[0]));
    EXPECT_EQ(tabs->TitleItem(), tabs->Children()[0]->TitleItem()) << "the list's segments in the bar";
    harness.Grab();
    harness.GrabToPng(QStringLiteral("store-map-tabs"));
    tabs->SetCurrentIndex(1);
    harness.Grab();
    harness.GrabToPng(QStringLiteral("store-map-tabs-map"));
    EXPECT_EQ(warnings.Text(), "");
}

}  // namespace
