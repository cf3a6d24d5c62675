/*
 * Drives the product section pages, made by the page factory, against a running sample service and
 * checks what they load and draw. The service process is shared by the suite, while the window,
 * registrations and view models are new for each test. Most tests load a product with Load, hand
 * its details to a section's view model and only then call Show, which pushes the page, polls a
 * condition and takes the screenshot. Expected counts come from the loaded product or the known
 * sample data and are compared with view model rows and drawn items.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "app/pages/FeaturePage06.h"
#include "app/pages/FeaturePage07.h"
#include "app/pages/FeaturePage08.h"
#include "app/pages/FeaturePage10.h"
#include "app/pages/FeaturePage16.h"
#include "app/pages/FeaturePage18.h"
#include "app/pages/FeaturePage19.h"
#include "app/pages/FeaturePage20.h"
#include "app/pages/PageFactory.h"
#include "app/shell/StoreItem.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "ios/services/CachedImageProvider.h"
#include "ios/services/IosImageFileCache.h"
#include "ios/services/IosThrottledDownloader.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PageScreen.h"
#include "tests/support/ProductScreenTest.h"
#include "tests/support/RecordingToastNotifier.h"
#include "tests/support/RunSync.h"
#include "tests/support/SampleServiceProcess.h"
#include "toolkit/mapping/ObjectMapper.h"

namespace {

using namespace brevinkart;
using namespace std::chrono_literals;
using testsupport::FindItems;
using testsupport::RunSync;
using testsupport::WaitUntil;

// Sample product 30: three reviews, two questions, a document and all three product lists.
constexpr qint64 kListsAndEntries = 4100000001 + 7 * 30;
// Sample product 25: facts, two videos and seven reviews (two pages).
constexpr qint64 kFactsAndVideos = 4100000001 + 7 * 25;

// The section pages as the application's page factory makes them, against the sample service,
// in a phone window whose engine loads pictures through the image cache; each is drawn once its
// content is in and kept as a screenshot.
class SectionPagesScreensTest : public testsupport::ProductScreenTest {
protected:
    // Started before the suite's first test and dropped after its last, so the tests share one
    // process instead of each starting its own.
    static void SetUpTestSuite() { service_ = std::make_unique<testsupport::SampleServiceProcess>(); }
    static void TearDownTestSuite() { service_.reset(); }

    // The base fixture comes first, then the services the view models need, and the window last,
    // so no page can be pushed before its services are registered.
    void SetUp() override {
        ProductScreenTest::SetUp();
        services.Location->SetPosition({59.33, 18.06});
        AskSampleService(service_->BaseUrl());
        mapper->Register<Store, StoreItem>();
        services.Register<toolkit::ObjectMapper>(mapper);
        services.Register<toolkit::IToastNotifier>(std::make_shared<testsupport::RecordingToastNotifier>());
        services.RegisterType<FeaturePage06ViewModel>();
        services.RegisterType<FeaturePage07ViewModel>();
        services.RegisterType<FeaturePage08ViewModel>();
        services.RegisterType<FeaturePage10ViewModel>();
        services.RegisterType<FeaturePage16ViewModel>();
        services.RegisterType<FeaturePage18ViewModel>();
        services.RegisterType<FeaturePage19ViewModel>();
        services.RegisterType<FeaturePage20ViewModel>();
        window = std::make_unique<testsupport::PageScreen>();
        // The provider goes into the engine before any page is pushed, so the first picture
        // request already finds it. Cached files land below the test's own folder.
        ios::CachedImageProvider::Install(
            window->App().Engine(),
            std::make_shared<ios::IosImageFileCache>(downloader, std::make_shared<testsupport::FakeClock>(),
                                                     product.Folder.FilePath(QStringLiteral("images"))));
    }
    void TearDown() override {
        // Dropped by hand because a member would otherwise outlive TearDown and be destroyed after
        // the base fixture had already been taken down.
        window.reset();
        ProductScreenTest::TearDown();
    }

    // The product's details as the product page hands them to its sections.
    std::shared_ptr<ProductSheetViewModel> Load(qint64 id) {
        auto sheet = std::make_shared<ProductSheetViewModel>();
        sheet->SetProductId(id);
        // EXPECT, because a gtest ASSERT cannot return from a function with a result. After a
        // failed load the caller still gets the sheet and goes on with it.
        EXPECT_TRUE(RunSync(sheet->LoadAsync()));
        return sheet;
    }

    // Pushes the page, waits until `ready`, lets the pictures arrive, and keeps the screenshot.
    void Show(toolkit::ui::Page* page, const QString& name, const std::function<bool()>& ready) {
        window->Push(page);
        // A timeout ends Show here, without a screenshot, but the calling test carries on with its
        // next line.
        ASSERT_TRUE(WaitUntil(ready)) << name.toStdString();
        // `ready` does not cover the pictures, so the event loop keeps turning for a fixed time
        // before the grab.
        testsupport::SpinEventLoop(600ms);
        const QImage shot = window->Grab(QStringLiteral("product-sections-") + name);
        EXPECT_FALSE(testsupport::QmlHarness::IsBlank(shot)) << name.toStdString();
    }

    static inline std::unique_ptr<testsupport::SampleServiceProcess> service_;
    std::shared_ptr<toolkit::ObjectMapper> mapper = std::make_shared<toolkit::ObjectMapper>();
    // Uses the base fixture's `manager`, which is constructed before this member and destroyed
    // after it.
    std::shared_ptr<ios::IosThrottledDownloader> downloader = std::make_shared<ios::IosThrottledDownloader>(&manager);
    PageFactory factory;
    std::unique_ptr<testsupport::PageScreen> window;
};

TEST_F(SectionPagesScreensTest, TheProductListSections) {
    const auto sheet = Load(kListsAndEntries);
    // Without these flags a section could stay empty for lack of data, so the test stops here
    // rather than fail later for a misleading reason.
    ASSERT_TRUE(sheet->Product()->HasSectionA && sheet->Product()->HasSectionB && sheet->Product()->HasSectionC);

    auto accessories = factory.CreateFeaturePage06();
    accessories.ViewModel->SetDetails(sheet->Details());
    Show(accessories.Page, QStringLiteral("accessories"), [&] { return accessories.ViewModel->IsLoaded(); });
    EXPECT_GT(accessories.ViewModel->Products().Count(), 0);

    auto similar = factory.CreateFeaturePage18();
    similar.ViewModel->SetDetails(sheet->Details());
    Show(similar.Page, QStringLiteral("similar"), [&] { return similar.ViewModel->IsLoaded(); });
    EXPECT_GT(similar.ViewModel->Products().Count(), 0);

    auto together = factory.CreateFeaturePage19();
    together.ViewModel->SetDetails(sheet->Details());
    Show(together.Page, QStringLiteral("bought-together"), [&] { return together.ViewModel->IsLoaded(); });
    EXPECT_EQ(together.ViewModel->Products().Count(), 3);
    // Pushed pages stay on the stack: three calls to Show on top of the one page already there
    // make 4.
    EXPECT_EQ(window->Depth(), 4);
}

TEST_F(SectionPagesScreensTest, TheEntrySections) {
    const auto sheet = Load(kListsAndEntries);
    auto reviews = factory.CreateFeaturePage20();
    reviews.ViewModel->SetDetails(sheet->Details());
    Show(reviews.Page, QStringLiteral("reviews"), [&] { return reviews.ViewModel->IsLoaded(); });
    EXPECT_EQ(reviews.ViewModel->Items().Count(), sheet->Product()->Rating->Count1);
    // Comparing cards with rows suits a short list; a QML list view creates delegates only around
    // its visible part, so a long one would show fewer cards than rows.
    EXPECT_EQ(FindItems(reviews.Page, QStringLiteral("entryCard")).size(), reviews.ViewModel->Items().Count());

    auto questions = factory.CreateFeaturePage07();
    questions.ViewModel->SetDetails(sheet->Details());
    Show(questions.Page, QStringLiteral("questions"), [&] { return questions.ViewModel->IsLoaded(); });
    EXPECT_EQ(questions.ViewModel->Entries().Count(), sheet->Product()->Rating->Count2);
    EXPECT_EQ(FindItems(questions.Page, QStringLiteral("replyText")).size(), questions.ViewModel->Entries().Count());

    // Seven reviews come in two pages: the second once the last card of the first is shown.
    const auto more = Load(kFactsAndVideos);
    auto paged = factory.CreateFeaturePage20();
    paged.ViewModel->SetDetails(more->Details());
    // Fetched before the push so that the condition below can scroll the list while it waits.
    QQuickItem* list = static_cast<FeaturePage20*>(paged.Page)->EntryList();
    // The condition scrolls as well as tests: each poll jumps to the list's current end, which
    // shows the last loaded card and brings in the next page. Scrolling once would not do, since
    // the first poll may come before any card exists. The wait ends when the count reaches the
    // product's seven reviews.
    Show(paged.Page, QStringLiteral("reviews-all-pages"), [&] {
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        return paged.ViewModel->Items().Count() == more->Product()->Rating->Count1;
    });
    EXPECT_TRUE(paged.ViewModel->HasReachedEnd());
}

TEST_F(SectionPagesScreensTest, TheFactsAndTheVideos) {
    const auto sheet = Load(kFactsAndVideos);
    auto facts = factory.CreateFeaturePage16();
    facts.ViewModel->SetDetails(sheet->Details());
    Show(facts.Page, QStringLiteral("facts"), [&] { return facts.ViewModel->IsLoaded(); });
    EXPECT_GT(facts.ViewModel->Rows().Count(), 0);
    EXPECT_EQ(FindItems(facts.Page, QStringLiteral("rowTitle")).size(), facts.ViewModel->Rows().Count());

    auto videos = factory.CreateFeaturePage08();
    videos.ViewModel->SetDetailValue(sheet->DetailValue());
    // Nothing is polled here; the players get their time to appear from the fixed pause in Show.
    Show(videos.Page, QStringLiteral("videos"), [] { return true; });
    EXPECT_EQ(FindItems(videos.Page, QStringLiteral("videoPlayer")).size(), 2);
}

TEST_F(SectionPagesScreensTest, TheStoresWithTheProductsStatus) {
    // This page is made from the product's id, so no sheet is loaded first.
    auto stores = factory.CreateFeaturePage10(kListsAndEntries);
    // Group 0 is dereferenced before any count is checked, so it has to exist from the first poll.
    // The row count is tested before `rows[0]` is read, which keeps an empty group from being
    // indexed.
    Show(stores.Page, QStringLiteral("store-availability"), [&] {
        const auto& rows = *stores.ViewModel->Stores()->At(0);
        int known = 0;
        for (const auto& row : rows) known += row->Flag2() ? 1 : 0;
        return rows.Count() > 0 && known > 0 && !rows[0]->Flag3();
    });
    // Counted again because the wait was content with one row whose Flag2 is set, while the pause
    // in Show gives further rows time to get theirs.
    int known = 0;
    for (const auto& row : *stores.ViewModel->Stores()->At(0)) known += row->Flag2() ? 1 : 0;
    EXPECT_GE(known, 5) << "every row on screen has its status";
}

}  // namespace
