/*
 * Drives the search and category view models against a sample service process, so pages, counts
 * and the category tree come from HTTP replies. The suite starts one process that its tests share,
 * while each test builds its own temporary folder, network manager, client and services. SetUp
 * marks the app as connected and sets the base address before a test creates a view model. One
 * test loads a category page by page until the view model reports the end; the other loads three
 * category screens through the same category service.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QSet>
#include <QTest>
#include <memory>

#include "app/shell/App.h"
#include "app/shell/IconFiles.h"
#include "app/viewmodels/CategoryViewModelA.h"
#include "app/viewmodels/CategoryViewModelB.h"
#include "app/viewmodels/ProductSearchViewModel.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiServiceA.h"
#include "core/services/ApiSettings.h"
#include "core/services/CategoryService.h"
#include "tests/support/NorthContext.h"
#include "tests/support/RunSync.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/SearchScreenServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;

// The search and category screens' view models against the sample service
// started as a process, with their storage in a temporary folder.
class ProductSearchIntegrationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { service_ = std::make_unique<testsupport::SampleServiceProcess>(); }
    static void TearDownTestSuite() { service_.reset(); }

    void SetUp() override {
        App::SetIsConnected(true);
        ApiSettings::SetBaseAddress(service_->BaseUrl());
        screen.Mapper->Register<CategoryEntry, CategoryHeader>();
    }
    void TearDown() override { App::SetIsConnected(false); }

    // Runs the command as the page does and waits for the search it started.
    static void RunLoadMore(ProductSearchViewModel& viewModel) {
        // qWaitFor keeps the event loop running, so the network reply can be delivered on this
        // thread. The wait returns at once if the view model is not busy, so it depends on Execute
        // having raised the busy state before it returns.
        viewModel.LoadMoreCommand()->Execute();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel.IsBusy(); }, 20000));
    }

    static inline std::unique_ptr<testsupport::SampleServiceProcess> service_;
    // Members are built in this order and destroyed in reverse: the folder exists before the
    // database path is taken from it, and the manager is still there while the client holds its
    // pointer.
    testsupport::TempFolder folder;
    QNetworkAccessManager manager;
    std::shared_ptr<testsupport::NorthContext> context = std::make_shared<testsupport::NorthContext>();
    std::shared_ptr<ApiClient> api = std::make_shared<ApiClient>(&manager, nullptr);
    testsupport::ViewModelServices services;
    testsupport::SearchScreenServices screen{services, folder.FilePath(QStringLiteral("app.db")),
                                             std::make_shared<ApiServiceA>(context, api),
                                             std::make_shared<CategoryListSource>(api)};
};

TEST_F(ProductSearchIntegrationTest, ACategoryIsPagedToItsEnd) {
    ProductSearchViewModel viewModel;
    int completed = 0;
    QObject::connect(&viewModel, &ProductSearchViewModel::SearchCompleted, [&] { ++completed; });
    int errors = 0;
    QObject::connect(&viewModel, &BaseViewModel::Error, [&] { ++errors; });
    auto request = std::make_shared<SearchRequest>();
    request->Query = QStringLiteral("@category=1000");
    request->Title = QStringLiteral("Fruit and vegetables");
    viewModel.SetRequest(request);

    // Three child categories with three product lists of 13 products each.
    const int total = 117;
    for (int page = 0; !viewModel.IsEndReached(); ++page) {
        // Four pages are enough for 117 products, so the cap of ten just ends a run in which the
        // end is never reported.
        ASSERT_LT(page, 10);
        // The view model was given this same request object, so the new index selects the page
        // that the next command loads.
        request->PageIndex = page;
        RunLoadMore(viewModel);
        ASSERT_EQ(errors, 0);
    }
    // Pages 0 to 3 were loaded: the last index is 3, but four searches completed.
    EXPECT_EQ(request->PageIndex, 3);
    EXPECT_EQ(completed, 4);
    ASSERT_EQ(viewModel.Products().Count(), total);
    QSet<qint64> ids;
    for (int i = 0; i < total; ++i) {
        // RowIndex runs on across page borders and does not start again at 0 with a new page.
        EXPECT_EQ(viewModel.Products()[i]->RowIndex, i);
        ids.insert(viewModel.Products()[i]->Id);
    }
    // A page loaded twice could still fill the list; repeated ids would make this set smaller than
    // 117.
    EXPECT_EQ(ids.size(), total);
    EXPECT_EQ(viewModel.ResultCountText(), QStringLiteral("117 products"));
    EXPECT_EQ(viewModel.Title(), QStringLiteral("Fruit and vegetables"));
    // The category facet groups the three children's product lists.
    EXPECT_EQ(viewModel.CategoryFacetGroups().Count(), 3);
    EXPECT_GT(viewModel.MaximumPrice(), viewModel.MinimumPrice());

    // Past the end nothing is asked for and nothing completes.
    request->PageIndex = 4;
    RunLoadMore(viewModel);
    EXPECT_EQ(viewModel.Products().Count(), total);
    EXPECT_EQ(completed, 4);
}

TEST_F(ProductSearchIntegrationTest, TheCategoryScreensShowTheServicesTree) {
    services.Location->SetRegion(std::nullopt);
    CategoryViewModelB top(screen.Categories, services.Location);
    ASSERT_TRUE(RunSync(top.LoadAsync()));
    QList<int> ids;
    for (const auto& entry : top.Entries()) ids.append(entry.Id);
    // Lists compare element by element, so this fixes the order as well as the ids. Index 1 below
    // is therefore entry 1030.
    EXPECT_EQ(ids, (QList<int>{1000, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 2000, 2063, 3000, 4000, 5000}));
    EXPECT_EQ(top.Entries()[1].Info3, IconFiles::CategoryImage1030);

    CategoryViewModelA garden(screen.Categories);
    garden.SetCategoryId(2063);
    ASSERT_TRUE(RunSync(garden.LoadAsync()));
    EXPECT_EQ(garden.Entries().Count(), 5);
    for (const auto& entry : garden.Entries()) EXPECT_EQ(entry.Kind, 3);

    // The default category's level, read from the cached tree by a new screen.
    CategoryViewModelA start(screen.Categories);
    ASSERT_TRUE(RunSync(start.LoadAsync()));
    EXPECT_EQ(start.CategoryId(), 1030);
    EXPECT_EQ(start.Title(), QStringLiteral("Meat and fish"));
    EXPECT_EQ(start.Entries()[0].Id, CategoryViewModelA::AllProductsEntryId);
    // The entry for all products is placed in front of the category's own 14 entries.
    EXPECT_EQ(start.Entries().Count(), 1 + 14);
}

}  // namespace
