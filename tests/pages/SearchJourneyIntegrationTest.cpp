/*
 * Runs the search and category pages end to end, with the real API client, services and image
 * cache against a sample service process, drawn in the application's window. One process serves
 * the suite, while services, database folder and window are made anew for each test. A test shows
 * a root page or calls OpenSearch, acts through the pages' handlers, a slider or a mouse click,
 * and waits until the view model is loaded and no longer busy. Product pages come from a recorder,
 * so a journey ends at a recorded request. Expected names and counts are those of the sample data.
 */
#include <QNetworkAccessManager>
#include <QSet>
#include <memory>

#include "app/controls/ProductFilterModel.h"
#include "app/controls/ProductListView.h"
#include "app/controls/RangeSliderView.h"
#include "app/pages/CategoryPage.h"
#include "app/pages/FeaturePage36.h"
#include "app/pages/PageFactory.h"
#include "app/pages/ProductSearchPage.h"
#include "app/shell/StringResources.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiServiceA.h"
#include "core/services/ApiSettings.h"
#include "core/services/CategoryService.h"
#include "core/services/ServiceResolver.h"
#include "ios/services/CachedImageProvider.h"
#include "ios/services/IosImageFileCache.h"
#include "ios/services/IosThrottledDownloader.h"
#include "tests/pages/SearchPagesFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/NorthContext.h"
#include "tests/support/SampleServiceProcess.h"
#include "toolkit/ui/SlideInPanel.h"

namespace {

using namespace brevinkart;
using brevinkart::ios::CachedImageProvider;
using brevinkart::ios::IosImageFileCache;
using brevinkart::ios::IosThrottledDownloader;
using searchpages::FindItem;
using searchpages::ShownItems;
using testsupport::RunSync;
using testsupport::SpinEventLoop;
using testsupport::WaitUntil;

// The application's pages, except the product page, which is recorded.
class JourneyPageFactory : public PageFactory {
public:
    // The recorder is shared with the fixture, which reads the requests from its own pointer once
    // the journey has ended.
    explicit JourneyPageFactory(std::shared_ptr<testsupport::RecordingPageFactory> products)
        : products_(std::move(products)) {}
    CreatedPage<ProductSheetViewModel> CreateProductPage(qint64 productId) override {
        return products_->CreateProductPage(productId);
    }

private:
    std::shared_ptr<testsupport::RecordingPageFactory> products_;
};

// The search and category pages against the sample web service started as a process, in the
// application's window, with pictures through the image cache.
class SearchJourneyIntegrationTest : public testsupport::EnglishTexts {
protected:
    // Shared by the whole suite, so a test must not stop it; the retry test, which needs a stopped
    // service, starts a process of its own.
    static void SetUpTestSuite() { service_ = std::make_unique<testsupport::SampleServiceProcess>(); }
    static void TearDownTestSuite() { service_.reset(); }

    // The view models, the notifier and the page factory are registered before any page is made,
    // because they are resolved through the service registry when needed.
    void SetUp() override {
        EnglishTexts::SetUp();
        App::SetIsConnected(true);
        // Set anew for every test, since the retry test points the address at its own process.
        ApiSettings::SetBaseAddress(service_->BaseUrl());
        controls::FillApplicationResources(application.Resources());
        screen.Mapper->Register<CategoryEntry, CategoryHeader>();
        services.Location->SetRegion(std::nullopt);
        services.RegisterType<ProductSearchViewModel>();
        services.RegisterType<CategoryViewModelA>();
        services.RegisterType<CategoryViewModelB>();
        services.Register<toolkit::IToastNotifier>(std::make_shared<testsupport::RecordingToastNotifier>());
        services.Register<IPageFactory>(std::make_shared<JourneyPageFactory>(products));
        // The cache gets a fake clock and a temporary folder, so what it keeps depends neither on
        // the time of day nor on an earlier run.
        CachedImageProvider::Install(application.Engine(), std::make_shared<IosImageFileCache>(
                                                               downloader, std::make_shared<testsupport::FakeClock>(),
                                                               folder.FilePath(QStringLiteral("images"))));
        application.Show();
        // Grabbing the window and clicking in it need it on screen. A failure here is fatal, and
        // gtest then skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&application.Window()));
    }

    // The order matters: the pages go first, while the services they use still exist, and the
    // warnings are read afterwards, so that those given while pages are destroyed count too.
    void TearDown() override {
        application.SetMainPage(nullptr);
        // deleteLater only posts an event. Sending these events now destroys such pages here and
        // not at some point after the fixture's members are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::SetIsConnected(false);
        // Any logged warning fails the test, even when its own checks pass.
        EXPECT_EQ(warnings.Text().toStdString(), "");
        EnglishTexts::TearDown();
    }

    // A navigation page with `root` as its root, as the application's main page.
    void ShowRoot(toolkit::ui::Page* root) {
        // Kept for the tests to read depth and current page; while it is null no root has been
        // shown, which is what OpenSearch looks at.
        navigation = new toolkit::ui::NavigationPage(root);
        application.SetMainPage(navigation);
        SpinEventLoop();
    }

    // Returns the page in its own type, so that a test can make, push and keep it in one
    // expression.
    template <class P>
    P* Push(P* page) {
        RunSync(navigation->PushAsync(page, false));
        SpinEventLoop();
        return page;
    }

    // The product search page for a request, pushed, with its first search ended.
    ProductSearchPage* OpenSearch(int searchType, const QString& query, const QString& title = QString()) {
        // A test may call this without a root of its own: the first call puts an empty page there,
        // and later calls push onto the same navigation.
        if (!navigation) ShowRoot(new toolkit::ui::ContentPage());
        SearchRequest request;
        request.Query = query;
        request.Title = title;
        request.SearchType = searchType;
        // The cast is unchecked and relies on the registered factory making a ProductSearchPage
        // for every request.
        auto* page = static_cast<ProductSearchPage*>(
            ServiceResolver::Resolve<IPageFactory>()->CreateProductSearchPage(request).Page);
        Push(page);
        EXPECT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded() && !page->ViewModel()->IsBusy(); },
                              std::chrono::seconds(20)));
        // The view model is done at this point; the extra turn of the loop lets the view make its
        // rows.
        SpinEventLoop(std::chrono::milliseconds(100));
        return page;
    }

    // The row of `entries` whose name is `name`.
    static QVariant EntryNamed(const toolkit::ObservableCollection<CategoryEntry>& entries, const QString& name) {
        for (const auto& entry : entries)
            if (entry.Name == name) return QVariant::fromValue(entry);
        // Records a failure without leaving the test; the caller goes on with an invalid QVariant.
        ADD_FAILURE() << "no entry " << name.toStdString();
        return {};
    }

    // The category page on top, once it has loaded.
    CategoryPage* CategoryOnTop() {
        // Read anew at every poll, because the tap that pushes the page may still be at work. A
        // category page already on top passes at once, so going from one category to the next
        // needs a wait for the new depth first. The result is null if another kind of page is on
        // top when time runs out.
        CategoryPage* page = nullptr;
        EXPECT_TRUE(WaitUntil(
            [&] {
                page = qobject_cast<CategoryPage*>(navigation->CurrentPage());
                return page && page->ViewModel()->IsLoaded() && !page->ViewModel()->IsBusy();
            },
            std::chrono::seconds(20)));
        SpinEventLoop(std::chrono::milliseconds(100));
        return page;
    }

    // Saves the picture for people to look at; the tests here compare no pixels and ignore the
    // returned image.
    QImage Screenshot(const QString& name) {
        // Pictures come through the image cache; give them a moment.
        QTest::qWait(400);
        const QImage image = application.Window().grabWindow();
        QDir().mkpath(testsupport::QmlHarness::ScreenshotFolder());
        image.save(QDir(testsupport::QmlHarness::ScreenshotFolder()).filePath(name + QStringLiteral(".png")));
        return image;
    }

    // Catches pages that are appended twice or out of turn. RowIndex must equal the position,
    // counted from 0, and the set drops repeated ids, so 60 rows with one repeated id leave 59.
    static void CheckRowsInOrder(const ProductSearchViewModel& viewModel) {
        QSet<qint64> ids;
        for (qsizetype i = 0; i < viewModel.Products().Count(); ++i) {
            EXPECT_EQ(viewModel.Products()[i]->RowIndex, i);
            ids.insert(viewModel.Products()[i]->Id);
        }
        EXPECT_EQ(ids.size(), viewModel.Products().Count()) << "no product twice";
    }

    static inline std::unique_ptr<testsupport::SampleServiceProcess> service_;
    // Members are built in the order written and destroyed in reverse, so the order below is
    // needed: the API client points to `manager`, `screen` uses the services, folder, context and
    // client before it, and `application` goes before all of them.
    testsupport::WarningLog warnings;
    testsupport::TempFolder folder;
    QNetworkAccessManager manager;
    std::shared_ptr<testsupport::NorthContext> context = std::make_shared<testsupport::NorthContext>();
    std::shared_ptr<ApiClient> api = std::make_shared<ApiClient>(&manager, nullptr);
    testsupport::ViewModelServices services;
    testsupport::SearchScreenServices screen{services, folder.FilePath(QStringLiteral("app.db")),
                                             std::make_shared<ApiServiceA>(context, api),
                                             std::make_shared<CategoryListSource>(api)};
    std::shared_ptr<testsupport::RecordingPageFactory> products = std::make_shared<testsupport::RecordingPageFactory>();
    // Pictures have a network manager of their own, apart from the one used by the API client.
    QNetworkAccessManager imageNetwork;
    std::shared_ptr<IosThrottledDownloader> downloader = std::make_shared<IosThrottledDownloader>(&imageNetwork);
    toolkit::ui::Application application;
    toolkit::ui::NavigationPage* navigation = nullptr;
};

TEST_F(SearchJourneyIntegrationTest, FromTheRootThroughTheCategoriesToAProduct) {
    auto* root = new FeaturePage36();
    ShowRoot(root);
    ASSERT_TRUE(WaitUntil([&] { return root->ViewModel()->IsLoaded(); }, std::chrono::seconds(20)));
    SpinEventLoop(std::chrono::milliseconds(100));
    EXPECT_EQ(root->ViewModel()->Entries().Count(), 13);
    EXPECT_EQ(ShownItems(root->CategoryList(), QStringLiteral("CategoryName")).first()->property("text").toString(),
              QStringLiteral("Fruit and vegetables"));
    Screenshot(QStringLiteral("search-pages-root"));

    // Calls the page's handler with the row's value instead of clicking, so the step does not
    // depend on where the row is drawn.
    root->OnCategorySelected(EntryNamed(root->ViewModel()->Entries(), QStringLiteral("Fruit and vegetables")));
    CategoryPage* top = CategoryOnTop();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->ViewModel()->CategoryId(), 1000);
    // Below the root the first row stands for all products of the category; the next test checks a
    // category without it.
    EXPECT_EQ(top->ViewModel()->Entries()[0].Id, CategoryPage::AllProductsEntryId);
    EXPECT_EQ(top->Title(), QStringLiteral("Fruit and vegetables"));
    Screenshot(QStringLiteral("search-pages-category-all-products"));

    top->OnEntryTapped(EntryNamed(top->ViewModel()->Entries(), QStringLiteral("Fruit")));
    // The depth counts the root: the first category is 2, Fruit 3, the results 4 and the product
    // 5. Without this wait CategoryOnTop could return the first category, which is still on top
    // and already loaded.
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 3; }, std::chrono::seconds(20)));
    CategoryPage* fruit = CategoryOnTop();
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->ViewModel()->CategoryId(), 1100);
    fruit->OnEntryTapped(EntryNamed(fruit->ViewModel()->Entries(), QStringLiteral("Apples")));
    ProductSearchPage* results = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            results = qobject_cast<ProductSearchPage*>(navigation->CurrentPage());
            return results && results->ViewModel()->IsLoaded() && !results->ViewModel()->IsBusy();
        },
        std::chrono::seconds(20)));
    SpinEventLoop(std::chrono::milliseconds(100));
    // Apples leads to a search and not to a further category page; its id travels in the query and
    // its name becomes the title.
    EXPECT_EQ(results->ViewModel()->Request()->Query, QStringLiteral("@category=1110"));
    EXPECT_EQ(results->Title(), QStringLiteral("Apples"));
    ASSERT_EQ(results->ViewModel()->Products().Count(), 13);
    EXPECT_EQ(results->ResultBarLabel()->property("text").toString(), QStringLiteral("13 products"));
    // 13 products are fewer than the 30 of a full page, so the first answer already ends the list.
    EXPECT_TRUE(results->ViewModel()->IsEndReached());
    Screenshot(QStringLiteral("search-pages-product-list"));

    const qint64 first = results->ViewModel()->Products()[0]->Id;
    // The recorder makes the product page, but the push is real, hence the depth of 5.
    results->ProductList()->RaiseItemSelected(QVariant::fromValue(*results->ViewModel()->Products()[0]));
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 5 && !results->ViewModel()->IsBusy(); }));
    ASSERT_EQ(products->Operations(), QStringList{QStringLiteral("CreateProductPage")});
    EXPECT_EQ(products->Requests[0].Arguments[0].toLongLong(), first);
}

TEST_F(SearchJourneyIntegrationTest, TheRootCategoryListsNoAllProductsEntry) {
    ShowRoot(new toolkit::ui::ContentPage());
    // The root category is pushed like any other category page, so the tap below adds the results
    // on top of it.
    auto* garden = Push(new CategoryPage(CategoryPage::RootCategoryId));
    ASSERT_TRUE(WaitUntil([&] { return garden->ViewModel()->IsLoaded(); }, std::chrono::seconds(20)));
    SpinEventLoop(std::chrono::milliseconds(100));
    ASSERT_EQ(garden->ViewModel()->Entries().Count(), 5);
    for (const auto& entry : garden->ViewModel()->Entries()) EXPECT_EQ(entry.Kind, 3);
    Screenshot(QStringLiteral("search-pages-category-2063"));

    // Its product lists search as children of the root.
    garden->OnEntryTapped(QVariant::fromValue(garden->ViewModel()->Entries()[0]));
    ProductSearchPage* results = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            results = qobject_cast<ProductSearchPage*>(navigation->CurrentPage());
            return results && results->ViewModel()->IsLoaded() && !results->ViewModel()->IsBusy();
        },
        std::chrono::seconds(20)));
    EXPECT_TRUE(results->ViewModel()->Request()->IsCategoryRoot);
    EXPECT_EQ(results->ViewModel()->Products().Count(), 13);
}

TEST_F(SearchJourneyIntegrationTest, AlongTextSearchIsPagedWhileScrolling) {
    // In these tests type 2 goes with free text, 1 with a code and 0 with a category query. No
    // title is given, so the page shows the text in quotes.
    ProductSearchPage* page = OpenSearch(2, QStringLiteral("organic"));
    ProductSearchViewModel* viewModel = page->ViewModel();
    ASSERT_GE(viewModel->Products().Count(), 30);
    EXPECT_EQ(page->Title(), QStringLiteral("\"organic\""));

    QQuickItem* rows = FindItem(page->ProductList(), QStringLiteral("productRows"));
    ASSERT_NE(rows, nullptr);
    // Scrolls in steps of 150 and runs the loop after each, so that rows come into view one after
    // another and ask for the next page. It ends at 60 products, or after 30 steps at 4500.
    for (int step = 1; step <= 30 && viewModel->Products().Count() < 60; ++step) {
        rows->setProperty("contentY", 150 * step);
        SpinEventLoop(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(WaitUntil([&] { return viewModel->Products().Count() >= 60 && !viewModel->IsBusy(); },
                          std::chrono::seconds(20)));
    // Pages hold 30 products and count from 0: 60 products give 60 / 30 - 1 = 1, the second page,
    // and 90 give 2.
    EXPECT_EQ(viewModel->Request()->PageIndex, viewModel->Products().Count() / 30 - 1);
    CheckRowsInOrder(*viewModel);
    Screenshot(QStringLiteral("search-pages-text-search-scrolled"));
}

TEST_F(SearchJourneyIntegrationTest, TheFilterPanelOpensOverTheResultsAndTheSliderSearches) {
    ProductSearchPage* page = OpenSearch(0, QStringLiteral("@category=1000"), QStringLiteral("Fruit and vegetables"));
    ASSERT_GE(page->ViewModel()->Products().Count(), 30);
    page->TogglePanel();
    // Gives the panel time to slide in before it is checked and used.
    SpinEventLoop(std::chrono::milliseconds(500));
    ASSERT_TRUE(page->FilterView()->IsOpen());

    controls::RangeSliderView* slider = page->FilterModel()->PriceSlider();
    ASSERT_NE(slider, nullptr);
    // Moves both ends in by a quarter of the range: from 0 to 100 that would be 25 and 75, so both
    // limits really narrow the search.
    const float lower = slider->MinimumValue() + (slider->MaximumValue() - slider->MinimumValue()) / 4;
    const float upper = slider->MaximumValue() - (slider->MaximumValue() - slider->MinimumValue()) / 4;
    // Runs the loop for 300 ms before looking at the busy flag, so that a search starting shortly
    // after the limit changed is not missed. Being last in the conditions below, it runs only once
    // the limit matches.
    auto settled = [&] {
        SpinEventLoop(std::chrono::milliseconds(300));
        return !page->ViewModel()->IsBusy();
    };
    // A drag moves the tracking pair, then lets go: the committed pair follows.
    slider->SetTrackingUpperValue(upper);
    slider->SetTrackingLowerValue(lower);
    // The upper end is committed and waited for before the lower one, so each limit is seen to
    // arrive by itself.
    slider->SetUpperValue(upper);
    ASSERT_TRUE(
        WaitUntil([&] { return page->ViewModel()->Request()->MaxPrice == static_cast<double>(upper) && settled(); },
                  std::chrono::seconds(20)));
    slider->SetLowerValue(lower);
    ASSERT_TRUE(WaitUntil(
        [&] {
            // The lower limit passes through LowerPriceLimit before it reaches the request, while
            // the upper one is compared as the slider gives it.
            return page->ViewModel()->Request()->MinPrice == ProductSearchPage::LowerPriceLimit(lower) && settled();
        },
        std::chrono::seconds(20)));
    // The search for the lower limit must keep the upper limit set before it.
    EXPECT_EQ(page->ViewModel()->Request()->MaxPrice, static_cast<double>(upper));
    EXPECT_TRUE(page->FilterView()->IsOpen());
    EXPECT_GT(page->ViewModel()->Products().Count(), 0);
    Screenshot(QStringLiteral("search-pages-filter-panel"));
}

TEST_F(SearchJourneyIntegrationTest, ASearchWithoutResultsSaysWhy) {
    struct Case {
        int searchType;
        QString query;
        const char* screenshot;
    };
    const Case cases[] = {{2, QStringLiteral("zzqx"), "search-pages-no-results-text"},
                          {1, QStringLiteral("7399999999999"), "search-pages-no-results-code"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenshot);
        ProductSearchPage* page = OpenSearch(c.searchType, c.query);
        // The panel is waited for on its own, since the view model can be done before the view has
        // followed.
        ASSERT_TRUE(WaitUntil([&] { return page->NoResultsPanel()->isVisible(); }));
        EXPECT_FALSE(page->ContentGrid()->isVisible());
        EXPECT_TRUE(page->ToolbarItems().isEmpty());
        Screenshot(QString::fromLatin1(c.screenshot));
        // Back to the root, so the next case opens its search at the same depth.
        RunSync(navigation->PopToRootAsync(false));
    }
}

// With the service gone the next page fails: the alert offers a retry, and once the service is
// back the retry brings exactly the page that failed.
TEST_F(SearchJourneyIntegrationTest, ThePageAfterAStoppedServiceComesWithTheRetry) {
    auto own = std::make_unique<testsupport::SampleServiceProcess>();
    // Remembered because the base address set below contains it; the process started later must
    // listen on the same port to be found.
    const int port = own->Port();
    ApiSettings::SetBaseAddress(own->BaseUrl());
    ProductSearchPage* page = OpenSearch(0, QStringLiteral("@category=1000"));
    ProductSearchViewModel* viewModel = page->ViewModel();
    // The list may have asked for the next page already (rows it keeps ready below the screen).
    SpinEventLoop(std::chrono::milliseconds(300));
    ASSERT_TRUE(WaitUntil([&] { return !viewModel->IsBusy(); }, std::chrono::seconds(20)));
    // One or two pages may have arrived by now, so the checks below count from this number and not
    // from a fixed 30.
    const qsizetype shown = viewModel->Products().Count();
    ASSERT_GE(shown, 30);

    own.reset();
    // Reports the row 20 places from the end as appearing, which asks for the next page. With 30
    // rows that is index 10; the check for at least 30 keeps the index valid.
    page->LoadMoreOnItemAppearing(QVariant::fromValue(*viewModel->Products()[shown - 20]));
    QQuickItem* accept = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            accept = FindItem(application.OverlayLayer(), QStringLiteral("acceptButton"));
            return accept && accept->isVisible();
        },
        std::chrono::seconds(30)));
    EXPECT_EQ(accept->property("text").toString(), StringResources::RetryButtonText());
    // The failed page leaves the rows as they were, neither cleared nor partly added to.
    EXPECT_EQ(viewModel->Products().Count(), shown);
    Screenshot(QStringLiteral("search-pages-retry-alert"));

    own = std::make_unique<testsupport::SampleServiceProcess>(
        QStringList{QStringLiteral("--port"), QString::number(port)});
    ASSERT_EQ(own->Port(), port);
    // Clicks the middle of the button, mapped from the item to the window, so the alert must
    // really take input and not just be visible.
    QTest::mouseClick(&application.Window(), Qt::LeftButton, {},
                      accept->mapToScene(QPointF(accept->width() / 2, accept->height() / 2)).toPoint());
    ASSERT_TRUE(WaitUntil([&] { return viewModel->Products().Count() > shown && !viewModel->IsBusy(); },
                          std::chrono::seconds(20)));
    // Page indexes count from 0, so the page after the shown rows is shown / 30: 1 after 30 rows,
    // 2 after 60. A retry that moved on to the following page would give one more.
    EXPECT_EQ(viewModel->Request()->PageIndex, shown / 30) << "the page that failed";
    EXPECT_EQ(viewModel->Products().Count(), shown + 30);
    CheckRowsInOrder(*viewModel);
    EXPECT_EQ(navigation->CurrentPage(), page);
}

}  // namespace
