/*
 * Checks that the product pages load, build their tabs, recover from an outage and draw, with
 * requests going to a running service instead of a recording fake. SetUp starts that service,
 * registers a client for it and hands the base fixture's navigation page to the application, so
 * tests push with Show and reach the stack through Stack. Loading is asynchronous: a test waits
 * for a condition on the page before it asserts. Shot then saves the window and reports a blank
 * picture as a failure. Tests that need an outage stop the service themselves.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <memory>

#include "app/pages/ItemCarouselPage.h"
#include "app/pages/ProductDetailsPage.h"
#include "app/pages/ProductOverviewPage.h"
#include "app/pages/ProductTabbedPage.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiServiceA.h"
#include "core/services/ApiSettings.h"
#include "ios/services/CachedImageProvider.h"
#include "ios/services/IosImageFileCache.h"
#include "ios/services/IosThrottledDownloader.h"
#include "tests/pages/ProductPageTestBase.h"
#include "tests/support/FakeClock.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/SampleServiceProcess.h"
#include "toolkit/ui/OverlayAlertPresenter.h"

namespace {

using namespace brevinkart;
using testsupport::WaitUntil;

// Sample product n has the id 4100000001 + 7n. Product 30: 3 reviews, 2 questions, a document,
// the three list sections and pictures. Product 17: no picture.
constexpr qint64 SampleProduct(int n) { return 4100000001 + 7 * qint64(n); }

// The product pages in the application's phone window against the sample service run as its own
// process, pictures through the host's image cache. Screenshots go to
// <build>/screenshots/product-pages-*.png.
class ProductPagesSampleServiceTest : public pagetests::ProductPageTestBase {
protected:
    // The base SetUp runs first because it creates the navigation page that is handed over at the
    // end. IApiServiceA is registered after it, before a test creates a page, so the pages resolve
    // the client that sends real requests.
    void SetUp() override {
        ProductPageTestBase::SetUp();
        StartService();
        services.Register<IApiServiceA>(
            std::make_shared<ApiServiceA>(context, std::make_shared<ApiClient>(&manager, nullptr)));
        ios::CachedImageProvider::Install(
            application.Engine(),
            std::make_shared<ios::IosImageFileCache>(downloader, std::make_shared<testsupport::FakeClock>(),
                                                     product.Folder.FilePath(QStringLiteral("images"))));
        // Navigation is null from here on, so the base class's Push and StackTitles, which
        // dereference it, cannot be used in this fixture. The reset in the base TearDown then has
        // nothing to do.
        application.SetMainPage(Navigation.release());
        application.Show();
    }
    // The service outlives the base TearDown, so it is still there while the rest is taken down.
    // Resetting the pointer is harmless for a test that has already emptied it.
    void TearDown() override {
        ProductPageTestBase::TearDown();
        service.reset();
    }

    // Starts a process and points the base address at it. The new process object is constructed
    // before the assignment destroys the former one, so a test that wants the same port again has
    // to reset `service` first.
    void StartService(QStringList arguments = {}) {
        service = std::make_unique<testsupport::SampleServiceProcess>(std::move(arguments));
        ApiSettings::SetBaseAddress(service->BaseUrl());
    }
    // Usable once SetUp has made the navigation page the main page.
    toolkit::ui::NavigationPage& Stack() { return *qobject_cast<toolkit::ui::NavigationPage*>(application.MainPage()); }
    void Show(toolkit::ui::Page* page) { testsupport::RunSync(Stack().PushAsync(page, false)); }

    // Lets pictures and layouts settle, grabs the window and writes it out.
    QImage Shot(const QString& name) {
        testsupport::SpinEventLoop(std::chrono::milliseconds(300));
        const QImage image = application.Window().grabWindow();
        QDir().mkpath(testsupport::QmlHarness::ScreenshotFolder());
        image.save(testsupport::QmlHarness::ScreenshotFolder() + QStringLiteral("/product-pages-") + name +
                   QStringLiteral(".png"));
        // A non-fatal check, as the fatal ones work only in functions that return void. The
        // picture is written before it, so a blank one can still be looked at.
        EXPECT_FALSE(testsupport::QmlHarness::IsBlank(image)) << name.toStdString();
        return image;
    }
    // Scrolls the page's flickable (its view tree, or the one its scroll view holds) so that `item`
    // is near the top.
    static void ScrollTo(toolkit::ui::ContentPage& page, QQuickItem& item) {
        QQuickItem* flickable = page.Content();
        // A view tree that is not a flickable itself is taken for a scroll view whose contentItem
        // is the flickable. The flickable's own contentItem, read next, is the moving surface in
        // whose coordinates the item's position is measured.
        if (!flickable->inherits("QQuickFlickable"))
            flickable = flickable->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(flickable, nullptr);
        auto* content = flickable->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(content, nullptr);
        const double y = item.mapToItem(content, QPointF(0, 0)).y();
        // Never below zero, because std::clamp needs a lower bound that does not exceed the upper
        // one. With a content height of 1000 and a view height of 667 the limit is 333: an item at
        // 500 gives min(440, 333) = 333, and one at 40 gives 0.
        const double most = std::max(0.0, flickable->property("contentHeight").toDouble() - flickable->height());
        flickable->setProperty("contentY", std::clamp(y - 60, 0.0, most));
    }

    std::shared_ptr<ios::IosThrottledDownloader> downloader = std::make_shared<ios::IosThrottledDownloader>(&manager);
    std::unique_ptr<testsupport::SampleServiceProcess> service;
};

QStringList TabTitles(const ProductTabbedPage& page) {
    QStringList titles;
    for (toolkit::ui::Page* tab : page.Children()) titles.append(tab->Title());
    return titles;
}

TEST_F(ProductPagesSampleServiceTest, AProductOpensByIdWithItsTabs) {
    auto* page = new ProductTabbedPage(SampleProduct(30));
    Show(page);
    // The tabs are built once the product has arrived, so a page just shown may still have none.
    ASSERT_TRUE(WaitUntil([&] { return page->Count() > 0; }));
    EXPECT_EQ(TabTitles(*page), (QStringList{"Questions", "Reviews", "Overview", "Similar products", "Accessories",
                                             "Often bought together"}));
    // The overview is third in the order of tabs, yet it is the one selected at the start.
    EXPECT_EQ(page->CurrentPage(), page->OverviewPage());
    EXPECT_FALSE(page->Title().isEmpty());
    ProductDetailsViewModel& overview = *page->OverviewPage()->ViewModel();
    EXPECT_EQ(overview.Product()->Id, SampleProduct(30));
    EXPECT_FALSE(overview.PriceText().isEmpty());
    // The documents can arrive later than the tabs, so they are waited for as well.
    ASSERT_TRUE(WaitUntil([&] { return overview.HasDocuments(); }));

    // Each tab is made current before its picture is taken. Index 3 is saved as
    // product-pages-tabbed-n30-3-similar-products.png.
    for (int index = 0; index < page->Count(); ++index) {
        page->SetCurrentIndex(index);
        Shot(QStringLiteral("tabbed-n30-%1-%2")
                 .arg(index)
                 .arg(page->CurrentPage()->Title().toLower().replace(' ', '-')));
    }
}

TEST_F(ProductPagesSampleServiceTest, WithTheServiceDownTheAlertOffersARetryThatBuildsTheTabsOnceTheServiceIsBack) {
    // Read while the process object still exists. The restarted service listens on the same port,
    // so the retry finds it at the address that failed before.
    const int port = service->Port();
    service->StopAndReadLog();
    service.reset();
    auto* page = new ProductTabbedPage(SampleProduct(30));
    Show(page);
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }, std::chrono::seconds(25)));
    EXPECT_EQ(alerts.Requests()[0].Message, StringResources::ErrorMessageText());
    EXPECT_EQ(page->Count(), 0);

    StartService({QStringLiteral("--port"), QString::number(port)});
    alerts.Accept();
    ASSERT_TRUE(WaitUntil([&] { return page->Count() > 0; }));
    // Leaves room for a second build or a second alert to show up. Six tabs and one alert
    // afterwards mean that the retry ran once.
    testsupport::SpinEventLoop(std::chrono::milliseconds(100));
    EXPECT_EQ(page->Count(), 6);
    EXPECT_EQ(alerts.Requests().size(), 1u);
    const auto views =
        std::count_if(services.Analytics->Pages.begin(), services.Analytics->Pages.end(),
                      [](const auto& view) { return view.Name == ProductTabbedPage::ProductPageViewName; });
    // The load ran twice, but the visit is recorded as a single page view.
    EXPECT_EQ(views, 1);
}

TEST_F(ProductPagesSampleServiceTest, ScreensOfTheSingleProductPageAndTheCarousel) {
    auto* details = new ProductDetailsPage(SampleProduct(30));
    Show(details);
    auto* content = details->Content()->findChild<QQuickItem*>(QStringLiteral("ContentStack"));
    ASSERT_NE(content, nullptr);
    // Loading may already be over at this point; the test then goes on without this picture.
    if (!content->isVisible()) Shot(QStringLiteral("details-n30-loading"));
    ASSERT_TRUE(WaitUntil([&] { return content->isVisible(); }));
    Shot(QStringLiteral("details-n30-loaded"));

    // What lies below the first screen is built after the first frame with the product.
    QQuickItem* description = nullptr;
    // The lookup is repeated inside the wait because the item does not exist at first, and its
    // last result is kept for ScrollTo.
    ASSERT_TRUE(WaitUntil([&] {
        description = details->Content()->findChild<QQuickItem*>(QStringLiteral("DescriptionContainer"));
        return description != nullptr;
    }));
    ScrollTo(*details, *description);
    Shot(QStringLiteral("details-n30-description-collapsed"));
    details->ToggleDescription();
    Shot(QStringLiteral("details-n30-description-expanded"));

    // Pushed on top of the first page, which stays on the stack, so `details` can still supply the
    // carousel's pictures below.
    auto* plain = new ProductDetailsPage(SampleProduct(17));
    Show(plain);
    auto* plainContent = plain->Content()->findChild<QQuickItem*>(QStringLiteral("ContentStack"));
    ASSERT_TRUE(WaitUntil([&] { return plainContent->isVisible(); }));
    EXPECT_TRUE(plain->ViewModel()->Images().isEmpty());
    Shot(QStringLiteral("details-n17-without-image"));

    const QStringList images = details->ViewModel()->Images();
    ASSERT_FALSE(images.isEmpty());
    auto* carousel = new ItemCarouselPage(images, 0);
    carousel->ViewModel()->SetTitle(details->ViewModel()->Title());
    Show(carousel);
    Shot(QStringLiteral("carousel-n30"));
}

TEST_F(ProductPagesSampleServiceTest, ScreenOfTheRetryAlertWithTheServiceStopped) {
    service->StopAndReadLog();
    // Stands in for the fixture's presenter during this test and draws into the application's
    // overlay layer, so that the alert appears in the grabbed window.
    toolkit::ui::OverlayAlertPresenter overlay(application.OverlayLayer());
    toolkit::ui::SetAlertPresenter(&overlay);
    Show(new ProductTabbedPage(SampleProduct(30)));
    const bool shown = WaitUntil([&] { return !overlay.OpenOverlays().isEmpty(); }, std::chrono::seconds(25));
    if (shown) Shot(QStringLiteral("tabbed-retry-alert"));
    // The fixture's presenter is put back before the result is asserted. `overlay` is a local
    // object, and leaving it installed would keep a pointer to it after it is destroyed.
    toolkit::ui::SetAlertPresenter(&alerts);
    EXPECT_TRUE(shown);
}

}  // namespace
