/*
 * Tests two category view models on a shared fake category tree: CategoryViewModelA for a chosen
 * level, CategoryViewModelB for the top level and for opening a category by command. A test sets
 * the region, connectivity or category id, runs LoadAsync to its end and compares the rebuilt
 * entries, header, flags, logged events or errors. The fixture switches the process-wide
 * connectivity flag on first, because a load without it ends in an error. The command test
 * replaces the load by a navigation that it can hold, release or make fail.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/shell/App.h"
#include "app/shell/IconFiles.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/CategoryViewModelA.h"
#include "app/viewmodels/CategoryViewModelB.h"
#include "app/viewmodels/NoConnectionException.h"
#include "core/services/SixRowLookup.h"
#include "tests/support/FakeCategorySource.h"
#include "tests/support/FakeSearchService.h"
#include "tests/support/RecordingNavigationWrapper.h"
#include "tests/support/RunSync.h"
#include "tests/support/SearchScreenServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/async/FireAndForget.h"

namespace {

using namespace brevinkart;
using testsupport::FakeCategorySource;
using testsupport::RunSync;

class CategoryViewModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::SetIsConnected(true);
        screen.Mapper->Register<CategoryEntry, CategoryHeader>();
        // The second argument links an entry to its parent: 10301 and 10302 belong to 1030, 2083
        // and 2073 to 2063, and 0 marks the top level. The list is in neither id nor name order,
        // so the orders expected below have to be made by the code under test.
        source->Items = {
            FakeCategorySource::Entry(2129, 0, 1, QStringLiteral("Seasonal")),
            FakeCategorySource::Entry(1033, 0, 1, QStringLiteral("Sweets")),
            FakeCategorySource::Entry(2063, 0, 1, QStringLiteral("Garden")),
            FakeCategorySource::Entry(1032, 0, 1, QStringLiteral("Pantry")),
            FakeCategorySource::Entry(1031, 0, 1, QStringLiteral("Frozen food")),
            FakeCategorySource::Entry(1030, 0, 1, QStringLiteral("Meat and fish")),
            FakeCategorySource::Entry(10301, 1030, 3, QStringLiteral("Fresh meat")),
            FakeCategorySource::Entry(10302, 1030, 3, QStringLiteral("Fish")),
            FakeCategorySource::Entry(2083, 2063, 3, QStringLiteral("Soil")),
            FakeCategorySource::Entry(2073, 2063, 3, QStringLiteral("Seeds")),
        };
    }
    void TearDown() override {
        // A test may install a handler that refers to its local variables, so the handler must be
        // gone once the test body has ended.
        toolkit::SetUnhandledErrorHandler({});
        App::SetIsConnected(false);
    }

    // Keeps the order of the collection, so comparing the lists checks the sorting as well as the
    // content.
    static QList<int> Ids(const toolkit::ObservableCollection<CategoryEntry>& entries) {
        QList<int> ids;
        for (const auto& entry : entries) ids.append(entry.Id);
        return ids;
    }

    testsupport::TempFolder folder;
    testsupport::ViewModelServices services;
    std::shared_ptr<FakeCategorySource> source = std::make_shared<FakeCategorySource>();
    // The initializer reads services, folder and source, so this member must stay declared after
    // them.
    testsupport::SearchScreenServices screen{services, folder.FilePath(QStringLiteral("app.db")),
                                             std::make_shared<testsupport::FakeSearchService>(), source};
};

// The children of a level come in name order. For id 0 the names Frozen food, Garden, Meat and
// fish, Pantry, Seasonal and Sweets give 1031, 2063, 1030, 1032, 2129 and 1033, after the leading
// 9999.
TEST_F(CategoryViewModelsTest, ACategoryLevelIsRebuiltWithItsHeader) {
    struct Case {
        const char* name;
        int categoryId;
        QList<int> ids;
        int shownId;
        QString title;
        QString label;
    };
    // The requested and the shown id differ only for 0, which the load replaces by 1030. A leading
    // 9999 is expected for each id here but 2063, and the product list 10301 has no other entry.
    const Case cases[] = {
        {"2063 lists its product lists only", 2063, {2073, 2083}, 2063, QStringLiteral("Garden"), QString()},
        {"others start with all their products",
         1030,
         {9999, 10302, 10301},
         1030,
         QStringLiteral("Meat and fish"),
         QString()},
        {"0 lists the top level under the default category",
         0,
         {9999, 1031, 2063, 1030, 1032, 2129, 1033},
         1030,
         QStringLiteral("Meat and fish"),
         QString()},
        {"a product list reports its query",
         10301,
         {9999},
         10301,
         QStringLiteral("Fresh meat"),
         QStringLiteral("category:10301")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log belongs to the fixture and outlives a case, so it is emptied to let the size
        // check count this load alone.
        services.Log->Events.clear();
        CategoryViewModelA viewModel(screen.Categories);
        int titles = 0;
        // Connected before the id is set, so a title change at that step would be counted too.
        // Setting the id and loading must together change the title once.
        QObject::connect(&viewModel, &CategoryViewModelA::TitleChanged, [&] { ++titles; });
        viewModel.SetCategoryId(c.categoryId);
        EXPECT_TRUE(RunSync(viewModel.LoadAsync()));

        EXPECT_EQ(Ids(viewModel.Entries()), c.ids);
        EXPECT_EQ(viewModel.CategoryId(), c.shownId);
        EXPECT_EQ(viewModel.Header().Id, c.shownId);
        EXPECT_EQ(viewModel.Header().Name, c.title);
        // The file name follows the shown id, not the requested one: for id 0 it is
        // category-1030.png.
        EXPECT_EQ(viewModel.Header().Info3, QStringLiteral("category-%1.png").arg(c.shownId));
        EXPECT_EQ(viewModel.Title(), c.title);
        EXPECT_EQ(titles, 1);
        EXPECT_TRUE(viewModel.IsLoaded());
        EXPECT_FALSE(viewModel.IsBusy());
        ASSERT_EQ(services.Log->Events.size(), 1);
        EXPECT_EQ(services.Log->Events[0].Category, AnalyticsEventCategory::Category);
        EXPECT_EQ(services.Log->Events[0].Action, StringResources::CategoryActionText());
        EXPECT_EQ(services.Log->Events[0].Label, c.label);
        if (c.ids.first() == CategoryViewModelA::AllProductsEntryId) {
            const CategoryEntry& all = viewModel.Entries()[0];
            EXPECT_EQ(all.Kind, 3);
            EXPECT_EQ(all.Name, StringResources::AllProductsText());
            // The query keeps the requested id, so for id 0 it is @category=0 although the header
            // already shows 1030.
            EXPECT_EQ(all.QueryText, QStringLiteral("@category=%1").arg(c.categoryId));
            EXPECT_EQ(all.Info3, IconFiles::StarEmptyIcon);
        }
    }
    EXPECT_EQ(source->Fetches, 1) << "the tree is fetched once for every screen";
}

// The list is in id order here, unlike the name order of CategoryViewModelA, with 2129 moved to
// the front. Without a region 2129 is left out altogether, not just moved back. Entries 1031 and
// 1032 keep the image name made from their id, while the others get an image from IconFiles.
TEST_F(CategoryViewModelsTest, TheTopLevelShowsTheFeaturedCategoryFirstOnlyWhereTheRegionHasIt) {
    struct Case {
        const char* name;
        std::optional<QLocale> region;
        QList<int> ids;
        QStringList images;
    };
    const QString service1031 = QStringLiteral("category-1031.png");
    const QString service1032 = QStringLiteral("category-1032.png");
    const Case cases[] = {
        {"featured",
         QLocale(SixRowLookup().Rows().at(0).Third),
         {2129, 1030, 1031, 1032, 1033, 2063},
         {IconFiles::FeaturedCategoryImage, IconFiles::CategoryImage1030, service1031, service1032,
          IconFiles::CategoryImage1033, IconFiles::CategoryImage2063}},
        {"not featured",
         std::nullopt,
         {1030, 1031, 1032, 1033, 2063},
         {IconFiles::CategoryImage1030, service1031, service1032, IconFiles::CategoryImage1033,
          IconFiles::CategoryImage2063}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.Location->SetRegion(c.region);
        // Confirms first that the region has the effect the case relies on. Otherwise a wrong list
        // could come from the region lookup as well as from the view model.
        ASSERT_EQ(services.Location->ShowsFeaturedCategory(), c.region.has_value());
        CategoryViewModelB viewModel(screen.Categories, services.Location);
        EXPECT_TRUE(RunSync(viewModel.LoadAsync()));
        EXPECT_TRUE(RunSync(viewModel.LoadAsync())) << "a reload rebuilds the same list";
        EXPECT_EQ(Ids(viewModel.Entries()), c.ids);
        QStringList images;
        for (const auto& entry : viewModel.Entries()) images.append(entry.Info3);
        EXPECT_EQ(images, c.images);
        EXPECT_TRUE(viewModel.IsLoaded());
    }
    services.Location->SetRegion(std::nullopt);
}

// Each kind of failure ends alike: LoadAsync returns false, one Error event is raised and the
// entries stay as they were. Both view models report into one list, so its size goes from 2 after
// the offline loads to 3 after the service error and 4 after the unknown id.
TEST_F(CategoryViewModelsTest, OfflineOrWithoutATreeTheLoadRaisesOneErrorAndRebuildsNothing) {
    CategoryViewModelA level(screen.Categories);
    CategoryViewModelB top(screen.Categories, services.Location);
    QList<ViewModelErrorEventArgs> errors;
    const auto record = [&](QObject*, const ViewModelErrorEventArgs& args) { errors.append(args); };
    QObject::connect(&level, &BaseViewModel::Error, record);
    QObject::connect(&top, &BaseViewModel::Error, record);

    App::SetIsConnected(false);
    EXPECT_FALSE(RunSync(level.LoadAsync()));
    EXPECT_FALSE(RunSync(top.LoadAsync()));
    ASSERT_EQ(errors.size(), 2);
    for (const auto& error : errors) EXPECT_THROW(std::rethrow_exception(error.Exception), NoConnectionException);
    // The connection is checked before the source is asked, so no fetch has been tried yet.
    EXPECT_EQ(source->Fetches, 0);
    EXPECT_TRUE(level.Entries().IsEmpty());
    EXPECT_TRUE(top.Entries().IsEmpty());
    EXPECT_FALSE(level.IsLoaded());
    EXPECT_FALSE(level.IsBusy());

    // Online, but the web service fails and nothing is cached.
    App::SetIsConnected(true);
    source->Failure = std::make_exception_ptr(std::runtime_error("status 503"));
    EXPECT_FALSE(RunSync(level.LoadAsync()));
    ASSERT_EQ(errors.size(), 3);
    EXPECT_THROW(std::rethrow_exception(errors[2].Exception), std::runtime_error);
    EXPECT_TRUE(level.Entries().IsEmpty());
    EXPECT_FALSE(top.IsBusy());

    // A category the tree does not have is a failure too, reported the same way.
    source->Failure = nullptr;
    // The source works again at this point, so the missing id 4242 is the only reason left for the
    // load to fail.
    level.SetCategoryId(4242);
    EXPECT_FALSE(RunSync(level.LoadAsync()));
    EXPECT_EQ(errors.size(), 4);
    EXPECT_FALSE(level.IsLoaded());
}

// The busy state spans the whole push and must end however the push ends. Errors are collected
// through the unhandled error handler, which has to be in place before the command runs.
TEST_F(CategoryViewModelsTest, OpeningACategoryIsOneAtATimeAndAlwaysEndsTheBusyState) {
    QList<std::exception_ptr> unhandled;
    toolkit::SetUnhandledErrorHandler([&](std::exception_ptr error) { unhandled.append(error); });
    CategoryViewModelB viewModel(screen.Categories, services.Location);
    auto navigation = std::make_shared<testsupport::RecordingNavigationWrapper>();
    // Keeps a push pending until Release is called, which leaves a moment to look at the busy flag
    // and to tap a second time.
    navigation->Hold = true;
    viewModel.SetNavigation(navigation);
    toolkit::Command* open = viewModel.OpenCategoryCommand();
    EXPECT_EQ(viewModel.OpenCategoryCommand(), open);

    open->Execute(1030);
    EXPECT_TRUE(viewModel.IsBusy());
    open->Execute(1031);  // a second tap during the push
    // The second tap is dropped, not queued: one page was requested, with 1030 as its argument,
    // and none for 1031.
    EXPECT_EQ(services.Pages->Operations(), QStringList{QStringLiteral("CreateCategoryPage")});
    EXPECT_EQ(services.Pages->Requests[0].Arguments, QVariantList{1030});
    navigation->Release();
    // Lets work queued on the event loop run, so that the end of the push has been handled before
    // the flag is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(viewModel.IsBusy());
    EXPECT_TRUE(unhandled.isEmpty());

    // A push that fails is reported and leaves the screen usable.
    open->Execute(1033);
    // The push is already under way when the failure is set, so the error comes out of the
    // navigation and not out of the start of the command.
    navigation->Failure = std::make_exception_ptr(std::runtime_error("push failed"));
    navigation->Release();
    QCoreApplication::processEvents();
    EXPECT_FALSE(viewModel.IsBusy());
    ASSERT_EQ(unhandled.size(), 1);
    EXPECT_THROW(std::rethrow_exception(unhandled[0]), std::runtime_error);

    // A parameter that is no category id opens nothing.
    open->Execute(QStringLiteral("1030"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(viewModel.IsBusy());
    ASSERT_EQ(unhandled.size(), 2);
    EXPECT_THROW(std::rethrow_exception(unhandled[1]), std::invalid_argument);
    // The two pushes are 1030 and 1033. The failed one counts because it was begun, while the
    // second tap and the text parameter began none.
    EXPECT_EQ(navigation->Pushed.size(), 2);
}

}  // namespace
