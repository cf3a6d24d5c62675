/*
 * Checks the product search screen's view model against fakes: a search service that gives queued
 * replies, a category source that names facets, and recorders for analytics, permissions and the
 * scanner. A typical test queues pages in search->Replies, hands over a request, runs the search
 * to its end with RunSync and compares the products, titles, facets or the requests that were
 * sent. Where timing matters, a fake holds its answer until Release, so a second call, or the end
 * of the view model, can fall in between. Commands return nothing to wait for, so those tests
 * process events before they look at the outcome.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/shell/App.h"
#include "app/shell/CurrentListService.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/ProductSearchViewModel.h"
#include "core/entities/NumberValue.h"
#include "core/services/ApiSettings.h"
#include "tests/support/FakeCategorySource.h"
#include "tests/support/FakeSearchService.h"
#include "tests/support/PageHarness.h"
#include "tests/support/RunSync.h"
#include "tests/support/SearchScreenServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/async/FireAndForget.h"

namespace product_search_view_model_test {

using namespace brevinkart;
using testsupport::FakeCategorySource;
using testsupport::RunSync;

std::shared_ptr<ProductPrice> Price(int type, double amount, bool active) {
    auto price = std::make_shared<ProductPrice>();
    price->PriceType = type;
    price->Amount = amount;
    price->IsActive = active;
    return price;
}

// The subtitle carries the id, which lets the title test tell whose subtitle was taken. One active
// price gives the product a current price.
std::shared_ptr<Product> MakeProduct(qint64 id) {
    auto product = std::make_shared<Product>();
    product->Id = id;
    product->Subtitle = QStringLiteral("Subtitle %1").arg(id);
    product->PriceList = {Price(7, 10, true)};
    return product;
}

// One page of `count` products numbered from `firstId`, of a search with `total` hits.
std::shared_ptr<SearchResult> Page(int count, qint64 total, qint64 firstId = 1) {
    auto result = std::make_shared<SearchResult>();
    result->TotalCount = total;
    // Ids run on from firstId, so Page(30, 90, 31) holds the products 31 to 60. Pages with
    // separate id ranges show at once where a listed product came from.
    for (int i = 0; i < count; ++i) result->Items.append(MakeProduct(firstId + i));
    // The bounds are the page's own and do not follow from its products, which cost 10 each.
    result->MinPrice = 5;
    result->MaxPrice = 50;
    return result;
}

std::shared_ptr<SearchRequest> Request(const QString& query, int searchType = 0, int pageIndex = 0) {
    auto request = std::make_shared<SearchRequest>();
    request->Query = query;
    request->SearchType = searchType;
    request->PageIndex = pageIndex;
    return request;
}

class ProductSearchViewModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::SetIsConnected(true);
        // The second argument is the parent: 10301 and 10302 hang under 1030, and 2073 under 2063.
        // The facet test relies on these links to find a group for each category.
        categorySource->Items = {FakeCategorySource::Entry(1030, 0, 1, QStringLiteral("Meat and fish")),
                                 FakeCategorySource::Entry(10301, 1030, 3, QStringLiteral("Fresh meat")),
                                 FakeCategorySource::Entry(10302, 1030, 3, QStringLiteral("Fresh fish")),
                                 FakeCategorySource::Entry(2063, 0, 1, QStringLiteral("Garden")),
                                 FakeCategorySource::Entry(2073, 2063, 3, QStringLiteral("Seeds"))};
    }
    // One test installs an error handler that refers to its own local list, so the handler must go
    // before another test could trigger it. The connection flag belongs to the App class and would
    // otherwise stay set for later tests.
    void TearDown() override {
        toolkit::SetUnhandledErrorHandler({});
        App::SetIsConnected(false);
    }

    // Every product id of Products, in order.
    static QList<qint64> Ids(const ProductSearchViewModel& viewModel) {
        QList<qint64> ids;
        for (const auto& product : viewModel.Products()) ids.append(product->Id);
        return ids;
    }
    // Compared with Sequence(n), the numbers 0 to n-1, this shows that rows are numbered without
    // gaps or repeats, also across a page border.
    static QList<int> RowIndexes(const ProductSearchViewModel& viewModel) {
        QList<int> rows;
        for (const auto& product : viewModel.Products()) rows.append(product->RowIndex);
        return rows;
    }
    static QList<int> Sequence(int count) {
        QList<int> numbers;
        for (int i = 0; i < count; ++i) numbers.append(i);
        return numbers;
    }

    // The order of these members matters: screen is built from the four above it, so it must come
    // last. Members are destroyed in reverse, so the folder with the database file goes after
    // everything that was built on it.
    testsupport::TempFolder folder;
    testsupport::ViewModelServices services;
    std::shared_ptr<testsupport::FakeSearchService> search = std::make_shared<testsupport::FakeSearchService>();
    std::shared_ptr<FakeCategorySource> categorySource = std::make_shared<FakeCategorySource>();
    testsupport::SearchScreenServices screen{services, folder.FilePath(QStringLiteral("app.db")), search,
                                             categorySource};
};

TEST_F(ProductSearchViewModelTest, PricesArePreparedForDisplay) {
    // An empty optional means that the product must have no such price at all, which is not the
    // same as an amount of 0.
    struct Case {
        const char* name;
        QList<std::shared_ptr<ProductPrice>> prices;
        bool campaignBadges;
        std::optional<double> price;
        std::optional<double> ordinary;
        bool offer;
        bool campaign;
    };
    // The active price becomes the current one, and the type of the price struck through behind it
    // decides the flags. With type 13 at 8 active and type 12 at 10 not active, the current price
    // is 8, 10 is struck, and both flags are set. Types 3 and 7 are struck without setting either
    // flag. The two flags are separate: with the campaign setting off, type 14 still marks an
    // offer.
    const Case cases[] = {
        {"an ordinary price equal to the current one is dropped", {Price(7, 10, true)}, true, 10, {}, false, false},
        {"an offer that is the current price shows no struck price",
         {Price(12, 8, true), Price(7, 10, false)},
         true,
         8,
         {},
         false,
         false},
        {"type 12 behind the current price marks an offer and a campaign",
         {Price(13, 8, true), Price(12, 10, false)},
         true,
         8,
         10,
         true,
         true},
        {"type 14 without the campaign setting is an offer only",
         {Price(13, 8, true), Price(14, 10, false)},
         false,
         8,
         10,
         true,
         false},
        {"type 3 is struck through without a badge",
         {Price(13, 8, true), Price(3, 10, false)},
         true,
         8,
         10,
         false,
         false},
        {"type 7 is struck through without a badge",
         {Price(100, 8, true), Price(7, 10, true)},
         true,
         8,
         10,
         false,
         false},
        {"no active price keeps the ordinary one", {Price(7, 10, false)}, true, {}, 10, false, false},
        {"no prices at all", {}, true, {}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Product product;
        product.PriceList = c.prices;
        ProductSearchViewModel::PrepareProduct(product, c.campaignBadges);
        // Presence is asserted before the amount is read, so a missing price ends the test instead
        // of being dereferenced.
        ASSERT_EQ(product.Price != nullptr, c.price.has_value());
        if (c.price) {
            EXPECT_EQ(product.Price->Amount, *c.price);
        }
        ASSERT_EQ(product.OrdinaryPrice != nullptr, c.ordinary.has_value());
        if (c.ordinary) {
            EXPECT_EQ(product.OrdinaryPrice->Amount, *c.ordinary);
        }
        EXPECT_EQ(product.IsOffer, c.offer);
        EXPECT_EQ(product.IsCampaign, c.campaign);
    }

    Product pictured;
    // Paths arrive relative and are rewritten in place with the image address in front; the first
    // of them becomes the picture shown.
    pictured.ImagePaths = {QStringLiteral("products/a.png"), QStringLiteral("products/b.png")};
    ProductSearchViewModel::PrepareProduct(pictured, false);
    EXPECT_EQ(pictured.ImagePaths, (QStringList{ApiSettings::ImageBaseAddress() + QStringLiteral("products/a.png"),
                                                ApiSettings::ImageBaseAddress() + QStringLiteral("products/b.png")}));
    EXPECT_EQ(pictured.ImageSource, pictured.ImagePaths.first());
    // A product without pictures must come through with a null source, though there is no first
    // path to take.
    Product bare;
    ProductSearchViewModel::PrepareProduct(bare, false);
    EXPECT_TRUE(bare.ImageSource.isNull());
}

TEST_F(ProductSearchViewModelTest, TheCampaignSettingIsReadWhenTheViewModelIsMade) {
    // Page(0, 1) gives a result with a total and bounds but no products, so that one with chosen
    // prices can be put in.
    auto offer = Page(0, 1);
    auto item = MakeProduct(7);
    // The same price pair as in the type 14 case above, this time sent through a whole search.
    item->PriceList = {Price(13, 8, true), Price(14, 10, false)};
    offer->Items = {item};
    search->Replies = {offer};
    // Has to be set before the view model is made, because the setting is read at that moment.
    screen.SetCampaignBadges(false);
    ProductSearchViewModel viewModel;
    RunSync(viewModel.SearchAsync(Request(QStringLiteral("x"))));
    ASSERT_EQ(viewModel.Products().Count(), 1);
    EXPECT_TRUE(viewModel.Products()[0]->IsOffer);
    EXPECT_FALSE(viewModel.Products()[0]->IsCampaign);
}

TEST_F(ProductSearchViewModelTest, AFirstPageIsReportedWithTheStoredStoreAndTheTidiedQuery) {
    // The request itself names no store; the stored number 105 must find its way into what is
    // sent.
    screen.Settings->SetValue(SettingsKeys::StoredStoreKey, NumberValue(105));
    search->Replies = {Page(30, 95), Page(0, 0)};
    ProductSearchViewModel viewModel;
    // The outer blanks and the run of three inside must be gone in the log, which expects "oat
    // drink" as the label of both the event and the timing.
    auto request = Request(QStringLiteral("  oat   drink "), 2);
    viewModel.SetRequest(request);
    RunSync(viewModel.SearchAsync(request));

    ASSERT_EQ(search->Requests.size(), 1);
    EXPECT_EQ(search->Requests[0].StoreId, 105);
    EXPECT_EQ(viewModel.ResultCountText(), QStringLiteral("95 products"));
    EXPECT_EQ(RowIndexes(viewModel), Sequence(30));
    // 30 of 95 products are loaded, so there is more to fetch.
    EXPECT_FALSE(viewModel.IsEndReached());
    EXPECT_EQ(viewModel.MinimumPrice(), 5.0f);
    EXPECT_EQ(viewModel.MaximumPrice(), 50.0f);
    ASSERT_EQ(services.Log->Events.size(), 1);
    EXPECT_EQ(services.Log->Events[0].Category, AnalyticsEventCategory::Product);
    EXPECT_EQ(services.Log->Events[0].Action, ProductSearchViewModel::SearchActionText(2));
    EXPECT_EQ(services.Log->Events[0].Label, QStringLiteral("oat drink"));
    // The value is the number of hits in all, not the 30 products of this page.
    EXPECT_EQ(services.Log->Events[0].Value, 95);
    ASSERT_EQ(services.Log->Timings.size(), 1);
    EXPECT_EQ(services.Log->Timings[0].Label, QStringLiteral("oat drink"));

    // A search without hits reports the no-hits action without a value.
    RunSync(viewModel.SearchAsync(Request(QStringLiteral("nothing"), 0)));
    // The log keeps growing, so the second search's event stands at index 1.
    ASSERT_EQ(services.Log->Events.size(), 2);
    EXPECT_EQ(services.Log->Events[1].Action,
              ProductSearchViewModel::SearchActionText(0) + ProductSearchViewModel::NoHitsSuffix);
    // No hits means no value, which the log keeps apart from a value of 0.
    EXPECT_EQ(services.Log->Events[1].Value, std::nullopt);
    EXPECT_TRUE(viewModel.IsEndReached());
}

// The result bar counts in words that fit the number: one product is no "1 products".
TEST_F(ProductSearchViewModelTest, TheCountOfOneProductReadsInTheSingular) {
    // The first pair fixes the element type of the list, which is why the second can be written
    // with bare braces. Each round makes its own view model.
    for (const auto& [total, text] : {std::pair{1, QStringLiteral("1 product")}, {2, QStringLiteral("2 products")}}) {
        search->Replies = {Page(total, total)};
        ProductSearchViewModel viewModel;
        auto request = Request(QStringLiteral("oat"));
        viewModel.SetRequest(request);
        RunSync(viewModel.SearchAsync(request));
        EXPECT_EQ(viewModel.ResultCountText(), text);
    }
}

// A new search asked for while one runs must leave the running one's list
// alone: it is not emptied, and the running search's products arrive once.
TEST_F(ProductSearchViewModelTest, ANewSearchWhileOneRunsLeavesTheListAlone) {
    ProductSearchViewModel viewModel;
    auto request = Request(QStringLiteral("milk"));
    viewModel.SetRequest(request);
    int completed = 0;
    QObject::connect(&viewModel, &ProductSearchViewModel::SearchCompleted, [&] { ++completed; });

    // A slow first page, and a page-0 call meanwhile.
    search->Replies = {Page(30, 60, 1)};
    // The fake keeps the next reply back until Release, which leaves this search under way and the
    // view model busy.
    search->HoldNext = true;
    auto first = viewModel.SearchAsync(request);
    ASSERT_TRUE(search->IsHolding());
    // This call is run to its end before Release, so it must return at once; if it waited for the
    // running search, the test could not go on.
    RunSync(viewModel.SearchAsync(Request(QStringLiteral("other"))));
    search->Release();
    RunSync(std::move(first));
    EXPECT_EQ(search->Requests.size(), 1) << "the second call searched nothing";
    EXPECT_EQ(RowIndexes(viewModel), Sequence(30));
    EXPECT_EQ(completed, 1);

    // A slow second page, and a page-0 call meanwhile: the shown page stays.
    search->Replies = {Page(30, 60, 31)};
    search->HoldNext = true;
    // The request is shared, so raising the index here turns the next search with it into one for
    // the second page.
    request->PageIndex = 1;
    auto second = viewModel.SearchAsync(request);
    RunSync(viewModel.SearchAsync(Request(QStringLiteral("other"))));
    // A page-0 search that got through would have started the list over, so the 30 products of the
    // first page must still be there.
    EXPECT_EQ(viewModel.Products().Count(), 30);
    search->Release();
    RunSync(std::move(second));
    EXPECT_EQ(RowIndexes(viewModel), Sequence(60));
    const QList<qint64> ids = Ids(viewModel);
    // Ids 1 to 30 and 31 to 60 make 60 different ones; a page added twice would leave fewer in the
    // set than in the list.
    EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), 60);
    EXPECT_FALSE(viewModel.IsBusy());
}

TEST_F(ProductSearchViewModelTest, AFailedPageIsReportedOnceKeepsTheListAndIsAskedForAgain) {
    ProductSearchViewModel viewModel;
    QList<ViewModelErrorEventArgs> errors;
    QObject::connect(&viewModel, &BaseViewModel::Error,
                     [&](QObject*, const ViewModelErrorEventArgs& args) { errors.append(args); });
    int completed = 0;
    QObject::connect(&viewModel, &ProductSearchViewModel::SearchCompleted, [&] { ++completed; });
    auto request = Request(QStringLiteral("milk"));
    viewModel.SetRequest(request);

    const auto failure = std::make_exception_ptr(std::runtime_error("timed out"));
    // The second failure is a reply with a hole: nothing of it may be shown.
    auto holed = Page(30, 90, 31);
    // Twelve sound products come before the hole. Adding them one by one until the hole is met
    // would leave 42 in the list instead of 30, so the reply must be checked before any of it is
    // shown.
    holed->Items[12] = nullptr;
    // Each search takes the next reply: a good first page, an exception, the page with the hole,
    // and at last the same page whole.
    search->Replies = {Page(30, 90, 1), failure, holed, Page(30, 90, 31)};
    RunSync(viewModel.SearchAsync(request));
    // Set once and not touched again before the two retries, so the page 1 in the fourth request
    // shows that a failed load does not move the index.
    request->PageIndex = 1;
    viewModel.LoadMoreCommand()->Execute();
    // Execute gives nothing to wait for, so pending events are run until the load has ended.
    QCoreApplication::processEvents();

    ASSERT_EQ(errors.size(), 1);
    // Exception pointers are equal only when they refer to the same exception object, so the error
    // must be passed on, not replaced by a new one.
    EXPECT_EQ(errors[0].Exception, failure);
    EXPECT_EQ(errors[0].Message, StringResources::ErrorMessageText());
    EXPECT_EQ(viewModel.Products().Count(), 30);
    EXPECT_FALSE(viewModel.IsBusy());
    EXPECT_FALSE(viewModel.IsEndReached());
    EXPECT_EQ(completed, 1);

    viewModel.LoadMoreCommand()->Execute();
    QCoreApplication::processEvents();
    // The hole counts as a failure like the timeout: one more error, no new rows, and the page can
    // still be asked for.
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(viewModel.Products().Count(), 30);

    viewModel.LoadMoreCommand()->Execute();
    QCoreApplication::processEvents();
    EXPECT_EQ(errors.size(), 2);
    ASSERT_EQ(search->Requests.size(), 4);
    EXPECT_EQ(search->Requests[3].PageIndex, 1) << "the same page again";
    EXPECT_EQ(RowIndexes(viewModel), Sequence(60));
    EXPECT_EQ(completed, 2);
}

// A filter chosen while a page of the old query loads must not mix the two:
// the running page ends as it began, then the last choice searches from page 0.
TEST_F(ProductSearchViewModelTest, AFilterChosenWhileAPageLoadsWaitsAndTheLastChoiceWins) {
    ProductSearchViewModel viewModel;
    auto request = Request(QStringLiteral("milk"));
    viewModel.SetRequest(request);
    search->Replies = {Page(30, 90, 1)};
    RunSync(viewModel.SearchAsync(request));

    // The filter's products start at 501, far from the 1 to 60 of the old query, so one left over
    // from either earlier page would stand out.
    search->Replies = {Page(30, 90, 31), Page(4, 4, 501)};
    search->HoldNext = true;
    request->PageIndex = 1;
    auto running = viewModel.SearchAsync(request);
    ASSERT_TRUE(search->IsHolding());
    // Two choices are made while the page is held. Each call returns without searching, and the
    // second choice takes the place of the first.
    for (const char* brand : {"Eco Nest", "Everyday"}) {
        auto filter = std::make_shared<SearchRequest>();
        filter->SearchType = 3;
        filter->Filters = {QString::fromUtf8(brand)};
        RunSync(viewModel.ApplyFiltersAsync(filter));
    }
    EXPECT_EQ(request->Query, QStringLiteral("milk")) << "the running search's request is left alone";
    // The first page and the held one; neither filter has searched yet.
    EXPECT_EQ(search->Requests.size(), 2);

    search->Release();
    // Waiting for the running search is enough: the filter's search follows within it and is over
    // when it ends.
    RunSync(std::move(running));
    // One more request and not two, so the replaced choice "Eco Nest" is never searched for.
    ASSERT_EQ(search->Requests.size(), 3);
    EXPECT_EQ(search->Requests[2].PageIndex, 0);
    EXPECT_EQ(search->Requests[2].Query,
              QStringLiteral("milk") + ProductSearchViewModel::FilterSeparator + QStringLiteral("Everyday"));
    EXPECT_EQ(Ids(viewModel), (QList<qint64>{501, 502, 503, 504})) << "only the filter's products";
    EXPECT_EQ(RowIndexes(viewModel), Sequence(4));
    EXPECT_TRUE(viewModel.IsFilterValueSelected());
    EXPECT_FALSE(viewModel.IsBusy());
}

// The facets are named from the category tree; a tree that cannot be fetched
// must not turn the products that arrived into a failed search.
TEST_F(ProductSearchViewModelTest, ACategoryTreeThatCannotBeFetchedFailsNoSearch) {
    categorySource->Failure = std::make_exception_ptr(std::runtime_error("categories unreachable"));
    auto result = Page(30, 60);
    // The result carries only a text facet. Its values bring their own text, so they can be listed
    // without the tree.
    result->Facets = QJsonArray{QJsonObject{
        {QStringLiteral("Key"), ProductSearchViewModel::TextFacetKey},
        {QStringLiteral("Values"),
         QJsonArray{QJsonObject{{QStringLiteral("Text"), QStringLiteral("Eco Nest")}, {QStringLiteral("Count"), 4}}}}}};
    search->Replies = {result};
    ProductSearchViewModel viewModel;
    int errors = 0;
    QObject::connect(&viewModel, &BaseViewModel::Error, [&] { ++errors; });
    int completed = 0;
    QObject::connect(&viewModel, &ProductSearchViewModel::SearchCompleted, [&] { ++completed; });
    RunSync(viewModel.SearchAsync(Request(QStringLiteral("milk"))));

    // Shows that the tree was really asked for, so the failure did happen and was not just
    // avoided.
    EXPECT_EQ(categorySource->Fetches, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(viewModel.Products().Count(), 30);
    EXPECT_EQ(viewModel.CategoryFacetGroups().Count(), 0) << "no tree names no category facet";
    EXPECT_EQ(viewModel.TextFacetItems().Count(), 1);
    EXPECT_EQ(viewModel.MaximumPrice(), 50.0f);
}

TEST_F(ProductSearchViewModelTest, FiltersRebuildTheRequestFromTheBaseQuery) {
    struct Case {
        const char* name;
        int categoryId;
        QStringList filters;
        bool priceRangeSet;
        QString query;
        double minPrice;
        double maxPrice;
        bool filterSelected;
    };
    // The cases run in order on one view model, and each query grows from the base "milk", not
    // from the query before. After the category case, "milk @brand=Eco Nest @brand=Everyday" has
    // no category left in it. The last case follows the one that sent the bounds 15 and 40, so its
    // zeros show that old bounds are removed.
    const Case cases[] = {
        {"nothing chosen", 0, {}, false, QStringLiteral("milk"), 0, 0, false},
        {"a category", 10301, {}, false, QStringLiteral("milk @category=10301"), 0, 0, false},
        {"filter texts in order",
         0,
         {QStringLiteral("Eco Nest"), QStringLiteral("Everyday")},
         false,
         QStringLiteral("milk @brand=Eco Nest @brand=Everyday"),
         0,
         0,
         true},
        {"price bounds only after the slider moved",
         10302,
         {QStringLiteral("Eco Nest")},
         true,
         QStringLiteral("milk @category=10302 @brand=Eco Nest"),
         15,
         40,
         true},
        {"price bounds otherwise cleared", 0, {}, false, QStringLiteral("milk"), 0, 0, false},
    };
    ProductSearchViewModel viewModel;
    auto request = Request(QStringLiteral("milk"), 2);
    // Bounds of the request's own, which the first case must already replace by 0.
    request->MinPrice = 3;
    request->MaxPrice = 4;
    viewModel.SetRequest(request);
    search->Replies = {Page(30, 90)};
    RunSync(viewModel.SearchAsync(request));
    // Moved off the first page so that the restart at page 0 can be seen.
    request->PageIndex = 2;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchRequest filter;
        filter.CategoryId = c.categoryId;
        filter.Filters = c.filters;
        // Each filter brings the bounds 15 and 40, but they may reach the request only when the
        // slider flag below is set.
        filter.MinPrice = 15;
        filter.MaxPrice = 40;
        filter.SearchType = 3;
        viewModel.SetIsPriceRangeSet(c.priceRangeSet);
        search->Replies = {Page(2, 2, 500)};
        RunSync(viewModel.ApplyFiltersAsync(std::make_shared<SearchRequest>(filter)));

        const SearchRequest& sent = search->Requests.last();
        EXPECT_EQ(sent.Query, c.query);
        EXPECT_EQ(sent.PageIndex, 0);
        EXPECT_EQ(sent.CategoryId, c.categoryId);
        EXPECT_EQ(sent.MinPrice, c.minPrice);
        EXPECT_EQ(sent.MaxPrice, c.maxPrice);
        EXPECT_EQ(sent.SearchType, 3);
        // Compares the pointers: whoever holds the request must see the new query, so its contents
        // change and the object stays.
        EXPECT_EQ(viewModel.Request().get(), request.get()) << "the screen's request is rebuilt in place";
        EXPECT_EQ(viewModel.IsFilterValueSelected(), c.filterSelected);
        EXPECT_EQ(Ids(viewModel), (QList<qint64>{500, 501})) << "restarted at page 0";
        // The flag lasts for one search, which is why it is set again for each case.
        EXPECT_FALSE(viewModel.IsPriceRangeSet()) << "the search took the slider change";
    }
}

TEST_F(ProductSearchViewModelTest, FacetsAreGroupedUnderTheirGroupCategory) {
    // Builds one facet table in the service's JSON form: a key and a list of texts with their
    // counts.
    auto facetOf = [](const QString& key, QList<QPair<QString, int>> values) {
        QJsonArray list;
        for (const auto& [text, count] : values)
            list.append(QJsonObject{{QStringLiteral("Text"), text}, {QStringLiteral("Count"), count}});
        return QJsonObject{{QStringLiteral("Key"), key}, {QStringLiteral("Values"), list}};
    };
    auto result = Page(3, 3);
    // Category values are ids written as text. "not a number" is dropped, and 1030, a group
    // category itself, gives no entry among the items. 10302 comes after 2073 yet joins the group
    // that 10301 opened, so groups stand in the order of their first value.
    result->Facets = QJsonArray{
        facetOf(ProductSearchViewModel::CategoryFacetKey, {{QStringLiteral("10301"), 5},
                                                           {QStringLiteral("not a number"), 9},
                                                           {QStringLiteral("1030"), 8},
                                                           {QStringLiteral("2073"), 2},
                                                           {QStringLiteral("10302"), 3}}),
        facetOf(ProductSearchViewModel::TextFacetKey,
                {{QStringLiteral("Eco Nest"), 4}, {QStringLiteral("Everyday"), 1}}),
    };
    search->Replies = {result, Page(3, 3)};
    ProductSearchViewModel viewModel;
    RunSync(viewModel.SearchAsync(Request(QStringLiteral("x"))));

    const auto& groups = viewModel.CategoryFacetGroups();
    ASSERT_EQ(groups.Count(), 2);
    // The title travels in a QVariant and has to be unpacked as a CountedEntry. Its name comes
    // from the tree, as the facet holds only ids.
    EXPECT_EQ(groups[0].Title.value<CountedEntry>().Id, 1030);
    EXPECT_EQ(groups[0].Title.value<CountedEntry>().Name, QStringLiteral("Meat and fish"));
    ASSERT_EQ(groups[0].Items.size(), 2);
    EXPECT_EQ(groups[0].Items[0].Id, 10301);
    EXPECT_EQ(groups[0].Items[0].Count, 5);
    EXPECT_EQ(groups[0].Items[1].Id, 10302);
    // 8 fits both the sum of the two items, 5 + 3, and the count that came with 1030 itself.
    EXPECT_EQ(groups[0].CountText(), QStringLiteral("8"));
    EXPECT_EQ(groups[1].Title.value<CountedEntry>().Id, 2063);
    ASSERT_EQ(groups[1].Items.size(), 1);
    EXPECT_EQ(groups[1].Items[0].Name, QStringLiteral("Seeds"));
    const auto& texts = viewModel.TextFacetItems();
    ASSERT_EQ(texts.Count(), 2);
    EXPECT_EQ(texts[0].Info1.toString(), QStringLiteral("Eco Nest"));
    EXPECT_EQ(texts[0].Number1, 4);

    // A result without a facet table leaves the filter panel as it was.
    RunSync(viewModel.SearchAsync(Request(QStringLiteral("y"))));
    EXPECT_EQ(viewModel.CategoryFacetGroups().Count(), 2);
    EXPECT_EQ(viewModel.TextFacetItems().Count(), 2);
}

TEST_F(ProductSearchViewModelTest, TitlesFollowTheKindOfSearch) {
    struct Case {
        const char* name;
        int searchType;
        QString title;
        int hits;
        QString expected;
    };
    // Type 1 is a scanned code, 2 is free text, and 0 falls back from the request's title to its
    // query. A scan with two hits expects an empty title although the request has one: the view
    // model keeps what it had, which is nothing yet.
    const Case cases[] = {
        {"a scanned code with one hit takes its subtitle", 1, QString(), 1, QStringLiteral("Subtitle 1")},
        {"a scanned code with two hits keeps the title", 1, QStringLiteral("ignored"), 2, QString()},
        {"free text is delimited", 2, QString(), 2, QStringLiteral("\"milk\"")},
        {"a category shows the request's title", 0, QStringLiteral("Dairy"), 2, QStringLiteral("Dairy")},
        {"without a title the query", 0, QString(), 2, QStringLiteral("milk")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, since a title kept from the case before would blur the second
        // one.
        ProductSearchViewModel viewModel;
        auto request = Request(QStringLiteral("milk"), c.searchType);
        request->Title = c.title;
        viewModel.SetRequest(request);
        search->Replies = {Page(c.hits, c.hits)};
        RunSync(viewModel.SearchAsync(request));
        EXPECT_EQ(viewModel.Title(), c.expected);
        EXPECT_EQ(viewModel.HeaderText(), c.expected);
    }
}

TEST_F(ProductSearchViewModelTest, RescanAsksForTheCameraAndGoesBack) {
    using toolkit::Permission;
    using toolkit::PermissionStatus;
    // An empty requested means that the fake gets no prepared answer, for cases in which nothing
    // should be asked. The three flags say what must follow: a permission request, a started scan,
    // and a call of the page's denied action.
    struct Case {
        const char* name;
        int searchType;
        PermissionStatus status;
        std::optional<PermissionStatus> requested;
        bool asks;
        bool scans;
        bool denied;
    };
    // Only a status of Granted skips the question; an earlier Denied is asked again. Of the
    // answers, Granted scans, Restricted tells the page, and Unknown does neither. The screen
    // closes in all five cases.
    const Case cases[] = {
        {"granted: scan", 1, PermissionStatus::Granted, {}, false, true, false},
        {"granted when asked: scan", 1, PermissionStatus::Denied, PermissionStatus::Granted, true, true, false},
        {"still undecided: only back", 1, PermissionStatus::Unknown, PermissionStatus::Unknown, true, false, false},
        {"refused: the page is told", 1, PermissionStatus::Denied, PermissionStatus::Restricted, true, false, true},
        {"not a scan: only back", 2, PermissionStatus::Granted, {}, false, false, false},
    };
    services.RegisterType<ProductSearchViewModel>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.Permissions->Statuses = {{Permission::Camera, c.status}};
        // The fakes are shared by the cases, so old answers and records are emptied first; a scan
        // noted in one case would otherwise count in the next.
        screen.Permissions->RequestAnswers.clear();
        if (c.requested) screen.Permissions->RequestAnswers.insert(Permission::Camera, *c.requested);
        screen.Permissions->Requests.clear();
        screen.Scanner->Journal->clear();

        testsupport::PageHarness<ProductSearchViewModel> harness;
        auto& viewModel = harness.ViewModel();
        viewModel.SetRequest(Request(QStringLiteral("7310865004703"), c.searchType));
        int deniedCalls = 0;
        viewModel.CameraPermissionDeniedAction = [&] { ++deniedCalls; };
        RunSync(viewModel.RescanOrCloseAsync());

        EXPECT_EQ(!screen.Permissions->Requests.isEmpty(), c.asks);
        EXPECT_EQ(screen.Scanner->Journal->contains(QStringLiteral("StartScanAsync")), c.scans);
        EXPECT_EQ(deniedCalls, c.denied ? 1 : 0);
        EXPECT_EQ(harness.Navigation().NavigationStack().size(), 1) << "the search page is gone";
    }
}

// The screen may close while the camera permission is looked up or asked for.
TEST_F(ProductSearchViewModelTest, ARescanOutlivedByItsScreenEndsQuietly) {
    using toolkit::Permission;
    using toolkit::PermissionStatus;
    for (const bool holdRequest : {false, true}) {
        SCOPED_TRACE(holdRequest ? "gone while asking" : "gone while looking up");
        // With these answers a living screen would go on to scan, so a missing scan can be put
        // down to the screen being gone.
        screen.Permissions->Statuses = {{Permission::Camera, PermissionStatus::Denied}};
        screen.Permissions->RequestAnswers = {{Permission::Camera, PermissionStatus::Granted}};
        screen.Permissions->Requests.clear();
        screen.Scanner->Journal->clear();
        // Picks which of the two waits the rescan is stopped in: the question to the user or the
        // look at the current status before it.
        if (holdRequest)
            screen.Permissions->HoldNextRequest = true;
        else
            screen.Permissions->HoldNextCheck = true;

        // Held by a bare pointer so that the test can destroy it in the middle of the rescan.
        auto* viewModel = new ProductSearchViewModel();
        viewModel->SetRequest(Request(QStringLiteral("7310865004703"), 1));
        int deniedCalls = 0;
        viewModel->CameraPermissionDeniedAction = [&] { ++deniedCalls; };
        auto rescan = viewModel->RescanOrCloseAsync();
        ASSERT_TRUE(screen.Permissions->IsHolding());
        // The order is the point: the view model goes first and the permission answer comes after,
        // so the resumed rescan must find out that its owner is gone before using it.
        delete viewModel;
        screen.Permissions->Release();
        RunSync(std::move(rescan));

        // A screen gone during the look-up never asks, so 0; one gone while asking has already
        // sent its request, so 1.
        EXPECT_EQ(screen.Permissions->Requests.size(), holdRequest ? 1 : 0);
        EXPECT_FALSE(screen.Scanner->Journal->contains(QStringLiteral("StartScanAsync")));
        EXPECT_EQ(deniedCalls, 0);
    }
}

TEST_F(ProductSearchViewModelTest, FailuresOfCommandBodiesAreReportedAndEndNothing) {
    QList<std::exception_ptr> unhandled;
    // A command's caller gets no exception, so failures of the body end up in this handler and are
    // collected in order.
    toolkit::SetUnhandledErrorHandler([&](std::exception_ptr error) { unhandled.append(error); });
    ProductSearchViewModel viewModel;

    // Order matters for the checks below: the missing product fails first, the missing request
    // second.
    viewModel.AddToListCommand()->Execute();                                         // no product chosen
    viewModel.ApplyFiltersCommand()->Execute(QVariant::fromValue(SearchRequest()));  // no request yet
    QCoreApplication::processEvents();
    ASSERT_EQ(unhandled.size(), 2);
    // std::invalid_argument is itself a kind of std::logic_error, so this check is narrower than
    // the next one.
    EXPECT_THROW(std::rethrow_exception(unhandled[0]), std::invalid_argument);
    EXPECT_THROW(std::rethrow_exception(unhandled[1]), std::logic_error);

    // With a product chosen it goes to the current list and is reported.
    viewModel.SetSelectedProduct(MakeProduct(4100000008));
    // The same command that failed before is run again, so a failure must not leave it blocked.
    // The id 4100000008 is too large for a signed 32-bit number and has to reach the log's label
    // unchanged.
    viewModel.AddToListCommand()->Execute();
    QCoreApplication::processEvents();
    EXPECT_EQ(unhandled.size(), 2);
    // Read back from the list storage under the current list's name, which shows that the product
    // was really saved and not just logged.
    const auto saved = RunSync(screen.Lists->GetListAsync(screen.CurrentList->GetCurrentListName()));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(services.Log->Events.last().Action, CurrentListService::AddToListActionText);
    EXPECT_EQ(services.Log->Events.last().Label, QStringLiteral("4100000008"));
}

}  // namespace product_search_view_model_test
