/*
 * Loads the search page and the two category page fixtures against real view models whose data
 * comes from a fake search service and a fake category source. A test builds its view model, hands
 * it to Load, then changes or loads the model and reads the result back through properties of the
 * QML root. The values therefore have to travel through change signals and bindings and are not
 * merely present at creation. Engine warnings gather in a shared log, which the fixture turns into
 * failures once the test body has ended.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStringList>
#include <memory>

#include "app/shell/App.h"
#include "app/viewmodels/CategoryViewModelA.h"
#include "app/viewmodels/CategoryViewModelB.h"
#include "app/viewmodels/ProductSearchViewModel.h"
#include "tests/support/FakeCategorySource.h"
#include "tests/support/FakeSearchService.h"
#include "tests/support/RunSync.h"
#include "tests/support/SearchScreenServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "tests/support/WarningLog.h"
#include "toolkit/ui/RegisterQmlTypes.h"

namespace {

using namespace brevinkart;
using testsupport::FakeCategorySource;
using testsupport::RunSync;

// The page fixtures bind every member their pages bind, against the real view
// models; any QML warning fails the test.
class SearchAndCategoryBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The connected flag is static state of App, so it outlives this fixture; TearDown puts it
        // back to false so that later tests do not inherit it.
        App::SetIsConnected(true);
        toolkit::ui::PrepareQmlEngine(engine);
        // No receiver object is given, so the connection lasts as long as the engine. That is
        // sound because the engine is the last member and is destroyed before the collector.
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
            for (const QQmlError& warning : list) collector.Append(warning.toString());
        });
        screen.Mapper->Register<CategoryEntry, CategoryHeader>();
        // Two entries have 0 as their second argument and one has 1030, the id of the first. The
        // category test asks for 1030 and then for the top level, where it expects the two entries
        // with 0.
        source->Items = {FakeCategorySource::Entry(1030, 0, 1, QStringLiteral("Meat and fish")),
                         FakeCategorySource::Entry(10301, 1030, 3, QStringLiteral("Fresh meat")),
                         FakeCategorySource::Entry(2063, 0, 1, QStringLiteral("Garden"))};
    }
    void TearDown() override {
        App::SetIsConnected(false);
        // Reports one failure for each warning, so a broken page names its bad bindings together
        // and not just the first one.
        for (const QString& warning : collector.Warnings()) ADD_FAILURE() << warning.toStdString();
    }

    // Returns null after recording a failure, so callers must assert on the result before reading
    // it. The caller owns the root and must keep its view model alive longer, which the tests do
    // by declaring the view model first.
    std::unique_ptr<QObject> Load(const QString& fixture, QObject* viewModel) {
        QQmlComponent component(
            &engine, QUrl::fromLocalFile(QStringLiteral(BREVINKART_SOURCE_DIR "/tests/ui/fixtures/") + fixture));
        // A fixture that does not compile is reported here with its parse or import errors, before
        // an attempt to create it.
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        std::unique_ptr<QObject> root(
            component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)}}));
        if (!root) ADD_FAILURE() << component.errorString().toStdString();
        return root;
    }

    // The order of the members matters. The screen services are built from the services, folder,
    // search and source above them, and the engine comes last so that it goes first.
    testsupport::WarningLog collector;
    testsupport::TempFolder folder;
    testsupport::ViewModelServices services;
    std::shared_ptr<testsupport::FakeSearchService> search = std::make_shared<testsupport::FakeSearchService>();
    std::shared_ptr<FakeCategorySource> source = std::make_shared<FakeCategorySource>();
    testsupport::SearchScreenServices screen{services, folder.FilePath(QStringLiteral("app.db")), search, source};
    QQmlEngine engine;
};

TEST_F(SearchAndCategoryBindingsTest, TheSearchPageBindsTheSearchViewModel) {
    ProductSearchViewModel viewModel;
    const auto root = Load(QStringLiteral("search/SearchPageBindings.qml"), &viewModel);
    ASSERT_TRUE(root);

    auto result = std::make_shared<SearchResult>();
    // The total equals the number of items added below, so nothing is left to fetch and the page
    // should report that the end is reached.
    result->TotalCount = 2;
    for (qint64 id : {7, 8}) {
        auto product = std::make_shared<Product>();
        product->Id = id;
        product->Name = QStringLiteral("Product %1").arg(id);
        result->Items.append(product);
    }
    result->MinPrice = 3;
    result->MaxPrice = 30;
    // Two facets with different keys hold one value each. A mix-up of the keys or a merge of the
    // two would change the counts of 1 expected for groups and for text facets.
    result->Facets = QJsonArray{
        QJsonObject{{QStringLiteral("Key"), ProductSearchViewModel::CategoryFacetKey},
                    {QStringLiteral("Values"), QJsonArray{QJsonObject{{QStringLiteral("Text"), QStringLiteral("10301")},
                                                                      {QStringLiteral("Count"), 2}}}}},
        QJsonObject{{QStringLiteral("Key"), ProductSearchViewModel::TextFacetKey},
                    {QStringLiteral("Values"), QJsonArray{QJsonObject{{QStringLiteral("Text"), QStringLiteral("Eco")},
                                                                      {QStringLiteral("Count"), 2}}}}}};
    // The reply has to be in place before the search runs, since the fake service answers from
    // this list.
    search->Replies = {result};
    auto request = std::make_shared<SearchRequest>();
    request->Query = QStringLiteral("milk");
    request->SearchType = 2;
    viewModel.SetRequest(request);
    RunSync(viewModel.SearchAsync(request));
    viewModel.SetIsFilterValueSelected(true);
    // Lets queued signals and deferred work reach the page before its properties are read.
    QCoreApplication::processEvents();

    EXPECT_EQ(root->property("title").toString(), QStringLiteral("\"milk\""));
    EXPECT_EQ(root->property("headerText").toString(), QStringLiteral("\"milk\""));
    EXPECT_EQ(root->property("resultCountText").toString(), QStringLiteral("2 products"));
    EXPECT_TRUE(root->property("isEndReached").toBool());
    EXPECT_TRUE(root->property("isFilterValueSelected").toBool());
    EXPECT_EQ(root->property("maximumPrice").toDouble(), 30.0);
    EXPECT_EQ(root->property("productCount").toInt(), 2);
    EXPECT_EQ(root->property("groupCount").toInt(), 1);
    EXPECT_EQ(root->property("textFacetCount").toInt(), 1);
    // A property that is missing or holds no object converts to a null pointer, so this proves
    // that the page got a real command object.
    EXPECT_NE(root->property("loadMoreCommand").value<QObject*>(), nullptr);
    EXPECT_NE(root->property("rescanCommand").value<QObject*>(), nullptr);
}

TEST_F(SearchAndCategoryBindingsTest, TheCategoryPagesBindTheirViewModels) {
    CategoryViewModelA level(screen.Categories);
    const auto levelRoot = Load(QStringLiteral("category/CategoryPageBindings.qml"), &level);
    ASSERT_TRUE(levelRoot);
    // The page is already built when the category is chosen and loaded, so the title and header
    // below can be right only if their bindings follow the change signals of the model.
    level.SetCategoryId(1030);
    // RunSync takes the coroutine to its end and hands back its result, so a failed load is
    // noticed before the page is examined.
    EXPECT_TRUE(RunSync(level.LoadAsync()));
    QCoreApplication::processEvents();
    EXPECT_EQ(levelRoot->property("title").toString(), QStringLiteral("Meat and fish"));
    EXPECT_EQ(levelRoot->property("headerName").toString(), QStringLiteral("Meat and fish"));
    EXPECT_EQ(levelRoot->property("headerId").toInt(), 1030);
    EXPECT_EQ(levelRoot->property("entryCount").toInt(), 2);
    EXPECT_TRUE(levelRoot->property("isLoaded").toBool());

    // The first page and its model stay alive here, so both trees run on the same engine and share
    // the same category service.
    CategoryViewModelB top(screen.Categories, services.Location);
    const auto topRoot = Load(QStringLiteral("category/TopCategoryPageBindings.qml"), &top);
    ASSERT_TRUE(topRoot);
    EXPECT_TRUE(RunSync(top.LoadAsync()));
    QCoreApplication::processEvents();
    EXPECT_EQ(topRoot->property("entryCount").toInt(), 2);
    EXPECT_NE(topRoot->property("openCategoryCommand").value<QObject*>(), nullptr);
}

}  // namespace
