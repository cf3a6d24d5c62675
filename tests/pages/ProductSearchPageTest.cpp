/*
 * Exercises the search page through its view model, drawn rows, filter handlers and side panel,
 * against a search service, category source and page factory that record requests and can be held
 * or made to fail. A test fills search->Replies before it shows a page, because the first
 * appearing searches at once, and then waits until the expected number of requests is recorded and
 * the busy flag is clear. Several tests concern the gap between the products arriving and their
 * search ending, when paging and row taps have to wait. Cases that put a page on the stack pop it
 * and flush deferred deletions before the next one starts.
 */
#include <QJsonArray>
#include <QSignalSpy>
#include <QVariant>
#include <stdexcept>

#include "app/controls/ProductListView.h"
#include "app/controls/RangeSliderView.h"
#include "app/pages/ProductSearchPage.h"
#include "app/shell/CountedGroup.h"
#include "app/shell/CurrentListService.h"
#include "app/shell/StringResources.h"
#include "app/shell/TextAndNumber.h"
#include "tests/pages/SearchPagesFixture.h"
#include "tests/support/RecordingProductListService.h"
#include "toolkit/ui/SlideInPanel.h"
#include "toolkit/ui/ToolbarItem.h"

namespace {

using namespace brevinkart;
using searchpages::FindItem;
using searchpages::ResultOf;
using searchpages::ShownItems;
using testsupport::RunSync;
using testsupport::SpinEventLoop;
using testsupport::WaitUntil;

// The product page answered by the factory fails the first time it is asked for.
class FailingOnceFactory : public testsupport::RecordingPageFactory {
public:
    // Throws before the base class records anything, so a failed attempt leaves no entry in
    // Requests. The flag is cleared first, since nothing after the throw runs.
    CreatedPage<ProductSheetViewModel> CreateProductPage(qint64 productId) override {
        if (failNext) {
            failNext = false;
            throw std::runtime_error("no product page");
        }
        return RecordingPageFactory::CreateProductPage(productId);
    }
    bool failNext = true;
};

// The helpers bring a page to one of two points: Open returns after the first search has ended,
// OpenWithCategoriesHeld while it still runs with its rows already there. Both set the request
// before showing the page, because the first appearing searches with it.
class ProductSearchPageTest : public searchpages::SearchPagesTest {
protected:
    // A page for a request of `searchType`, shown, with its first search ended.
    ProductSearchPage* Open(int searchType, const QString& query, const QString& title = QString()) {
        auto* page = new ProductSearchPage();
        SearchRequest request;
        request.Query = query;
        request.Title = title;
        request.SearchType = searchType;
        page->ViewModel()->SetRequest(request);
        Show(page);
        // Counts from an empty request list. With an entry left from an earlier case, the
        // condition on the count would be true before this page has searched, which is why the
        // loops clear the list.
        WaitForSearches(page, 1);
        return page;
    }

    // Waits until `count` searches were asked for and the last has ended.
    void WaitForSearches(ProductSearchPage* page, int count) {
        // Accepts more than `count` requests, so a surplus one does not end as a timeout here but
        // in the caller's own comparison. A failed wait is reported without stopping the test.
        EXPECT_TRUE(WaitUntil([&] { return search->Requests.size() >= count && !page->ViewModel()->IsBusy(); }))
            << "searches asked for: " << search->Requests.size();
        // The busy flag can be clear before the page's queued handling of the search's end has
        // run; this gives it the chance.
        SpinEventLoop(std::chrono::milliseconds(20));
    }

    // A page for a request of `searchType` whose search finds `count` products and, with them
    // drawn, still waits for the category tree (held until source->Release()).
    ProductSearchPage* OpenWithCategoriesHeld(int searchType, int count) {
        auto result = ResultOf(1, count);
        result->Facets = QJsonArray();  // facets to name: the search loads the category tree
        search->Replies = {result};
        // A cached tree would be used without asking the source, and there would then be nothing
        // to hold.
        screen.Categories->ClearCache();
        // Set before the page is shown, since the search that reaches the source starts with its
        // appearing.
        source->HoldNext = true;
        auto* page = new ProductSearchPage();
        SearchRequest request;
        request.Query = QStringLiteral("apples");
        request.SearchType = searchType;
        page->ViewModel()->SetRequest(request);
        Show(page);
        // Holding means that the search has got as far as loading the categories. The busy flag
        // must still be set then, as the callers test what the page does in just that state.
        EXPECT_TRUE(WaitUntil([&] { return source->IsHolding(); }));
        EXPECT_TRUE(page->ViewModel()->IsBusy());
        return page;
    }

    // Set once `page` has handled the end of its next search (queued after the page's own
    // handling, which is queued too).
    static std::shared_ptr<bool> SearchEnd(ProductSearchPage* page) {
        // The flag is shared with the lambda, so it stays valid whichever of the caller and the
        // connection ends first. `page` is the context object, so the connection goes when the
        // page is destroyed. Call this before the search can end, or the signal is missed.
        auto ended = std::make_shared<bool>(false);
        QObject::connect(
            page->ViewModel(), &ProductSearchViewModel::SearchCompleted, page, [ended] { *ended = true; },
            Qt::QueuedConnection);
        return ended;
    }

    // Taps the drawn row of `index` in the middle, as the customer does.
    void TapRow(ProductSearchPage* page, int index) {
        // Rows are matched by their `index` property, not by their position among the drawn items.
        // The click goes through the window in scene coordinates, so it reaches the row only if
        // nothing lies over it.
        for (QQuickItem* row : ShownItems(page->ProductList(), QStringLiteral("productRow"))) {
            if (row->property("index").toInt() != index) continue;
            QTest::mouseClick(&application.Window(), Qt::LeftButton, {},
                              row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
            return;
        }
        ADD_FAILURE() << "row " << index << " is not drawn";
    }

    // Fills a view model without a search. Row 0 is Product 0 with id 4100000000, and row 29 is
    // the last one of the first full page of 30.
    static std::shared_ptr<Product> NumberedProduct(int rowIndex) {
        auto product = std::make_shared<Product>();
        product->Id = 4100000000LL + rowIndex;
        product->Name = QStringLiteral("Product %1").arg(rowIndex);
        product->RowIndex = rowIndex;
        return product;
    }
};

TEST_F(ProductSearchPageTest, TheFirstAppearanceSearchesAndShowsTheResults) {
    search->Replies = {ResultOf(1, 3, 3)};
    ProductSearchPage* page = Open(0, QStringLiteral("@category=1110"), QStringLiteral("Apples"));

    // Fatal on a mismatch, because the lines below index into the list.
    ASSERT_EQ(search->Requests.size(), 1);
    EXPECT_EQ(search->Requests[0].PageIndex, 0);
    EXPECT_EQ(search->Requests[0].Query, QStringLiteral("@category=1110"));
    EXPECT_EQ(page->Title(), QStringLiteral("Apples"));
    EXPECT_EQ(FindItem(page->ContentGrid(), QStringLiteral("HeaderLabel"))->property("text").toString(),
              QStringLiteral("Apples"));
    EXPECT_EQ(page->ResultBarLabel()->property("text").toString(), QStringLiteral("3 products"));
    EXPECT_TRUE(page->ProductList()->isVisible());
    EXPECT_EQ(page->ProductList()->Rows()->rowCount(), 3);
    EXPECT_EQ(ShownItems(page->ProductList(), QStringLiteral("productRow")).size(), 3);
    EXPECT_FALSE(page->BusyIndicator()->isVisible());
    EXPECT_FALSE(page->NoResultsPanel()->isVisible());
    EXPECT_FALSE(page->TitleLabel()->isVisible()) << "the title bar shows the title";
    EXPECT_EQ(page->ToolbarItems(), QList<toolkit::ui::ToolbarItem*>{page->FilterToolbarItem()});
    EXPECT_EQ(page->BackButtonTitle(), QStringLiteral(""));
    // Qt treats a null and an empty QString as equal, so the comparison above cannot tell them
    // apart. This check makes sure that a title was set, if an empty one.
    EXPECT_FALSE(page->BackButtonTitle().isNull());

    // Taking the last element of an empty list is not allowed, so the test stops here if no page
    // view was recorded.
    ASSERT_FALSE(services.Analytics->Pages.isEmpty());
    EXPECT_EQ(services.Analytics->Pages.last().Name, QStringLiteral("ProductSearchPage"));
    EXPECT_EQ(services.Analytics->Pages.last().Properties->value(ProductSearchPage::SearchQueryKey),
              QStringLiteral("@category=1110"));

    // Coming back to the page searches nothing again.
    auto* other = new toolkit::ui::ContentPage();
    Show(other);
    // The pop gives the search page its second appearing; the request count must stay at 1.
    RunSync(navigation->PopAsync(false));
    SpinEventLoop();
    EXPECT_EQ(search->Requests.size(), 1);
    EXPECT_TRUE(page->ProductList()->isVisible());
}

// When the next page is asked for: the row LoadMoreThreshold (20) places before the end came
// into view, at least one full page (30) is shown, no search runs and the end is not reached.
TEST_F(ProductSearchPageTest, TheNextPageIsAskedForOncePerPageBoundary) {
    struct Case {
        const char* name;
        int count;
        int rowIndex;
        bool busy;
        bool endReached;
        int requestedPage;  // -1: none
    };
    // With 30 products the paging row is 30 - 20 = 10 and the next page is 30 / 30 = 1; with 60
    // they are row 40 and page 2, and row 10 no longer counts. With 29 products the row would be
    // 9, but a full page is not yet shown.
    const Case cases[] = {
        {"one page, row 10", 30, 10, false, false, 1},
        {"two pages, row 40", 60, 40, false, false, 2},
        {"two pages, row 10 of the first", 60, 10, false, false, -1},
        {"one page, row 11", 30, 11, false, false, -1},
        {"fewer than a page", 29, 9, false, false, -1},
        {"a search runs", 30, 10, true, false, -1},
        {"the end is reached", 30, 10, false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search->Requests.clear();
        search->Replies = {ResultOf(100, 30)};
        // This page is never shown, so no first appearing searches, and a recorded request can
        // come only from the call below.
        auto page = std::make_unique<ProductSearchPage>();
        ProductSearchViewModel* viewModel = page->ViewModel();
        viewModel->SetRequest(SearchRequest{});
        for (int i = 0; i < c.count; ++i) viewModel->Products().Add(NumberedProduct(i));
        // Both flags are set after the products are in place, just before the row is reported, so
        // they describe the state the page sees.
        viewModel->SetIsEndReached(c.endReached);
        viewModel->SetIsBusy(c.busy);

        page->LoadMoreOnItemAppearing(QVariant::fromValue(*viewModel->Products()[c.rowIndex]));
        // Clearing the flag alone must not make up for the row seen meanwhile. That takes the
        // SearchCompleted signal, which the next test raises.
        if (c.busy) viewModel->SetIsBusy(false);
        if (c.requestedPage >= 0) {
            ASSERT_TRUE(WaitUntil([&] { return search->Requests.size() == 1 && !viewModel->IsBusy(); }));
        }
        // Time for a request that should not come, or for a second one after the expected one.
        SpinEventLoop(std::chrono::milliseconds(20));

        if (c.requestedPage < 0) {
            EXPECT_TRUE(search->Requests.isEmpty());
        } else {
            ASSERT_EQ(search->Requests.size(), 1);
            EXPECT_EQ(search->Requests[0].PageIndex, c.requestedPage);
            // The 30 products of the reply are added to those already there and do not replace
            // them.
            EXPECT_EQ(viewModel->Products().Count(), c.count + 30);
        }
    }
}

// A row is announced once, when its cell is made. The paging row drawn while a search still
// finishes its page (the category tree may be loading) asks once that search has ended; a row
// seen while the page itself was loading is no longer the paging row when it arrives.
TEST_F(ProductSearchPageTest, ThePagingRowSeenWhileASearchEndsAsksOnceItHasEnded) {
    struct Case {
        const char* name;
        int countWhenSeen;
        int rowIndex;
        int countAtEnd;
        int requestedPage;  // -1: none
    };
    // The row is judged against the count at the end of the search. Row 10 of 30 is the paging row
    // when seen, but if 60 products are there at the end, that place has moved to 60 - 20 = 40 and
    // nothing is asked for. Row 12 never was the paging row.
    const Case cases[] = {
        {"seen after its page arrived", 30, 10, 30, 1},
        {"seen after the second page arrived", 60, 40, 60, 2},
        {"seen before its page arrived", 30, 10, 60, -1},
        {"not the paging row", 30, 12, 30, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search->Requests.clear();
        search->Replies = {ResultOf(100, 30)};
        auto page = std::make_unique<ProductSearchPage>();
        ProductSearchViewModel* viewModel = page->ViewModel();
        viewModel->SetRequest(SearchRequest{});
        for (int i = 0; i < c.countWhenSeen; ++i) viewModel->Products().Add(NumberedProduct(i));
        // Raised by hand to play a running search, so that the row is reported while the page may
        // not ask for more.
        viewModel->SetIsBusy(true);
        page->LoadMoreOnItemAppearing(QVariant::fromValue(*viewModel->Products()[c.rowIndex]));
        // Plays the page that arrives after the row was seen; in cases with equal counts the loop
        // adds nothing.
        for (int i = c.countWhenSeen; i < c.countAtEnd; ++i) viewModel->Products().Add(NumberedProduct(i));
        EXPECT_TRUE(search->Requests.isEmpty()) << "nothing is asked for while the search runs";

        // The flag is cleared before the signal is raised, so that whatever the page does in
        // response finds no search running.
        viewModel->SetIsBusy(false);
        Q_EMIT viewModel->SearchCompleted(viewModel);
        if (c.requestedPage >= 0) {
            ASSERT_TRUE(WaitUntil([&] { return search->Requests.size() == 1 && !viewModel->IsBusy(); }));
            EXPECT_EQ(search->Requests[0].PageIndex, c.requestedPage);
        } else {
            // An absent request cannot be waited for, so the test gives it a little time and then
            // checks that the list is still empty.
            SpinEventLoop(std::chrono::milliseconds(20));
            EXPECT_TRUE(search->Requests.isEmpty());
        }
    }
}

// The page number has to follow from the products that arrived, not from the requests made. After
// the failure there are still 30, so page 1 is asked for again; once 60 are there, page 2 comes
// next.
TEST_F(ProductSearchPageTest, AFailedPageIsAskedForAgainAndNoPageIsSkipped) {
    search->Replies = {ResultOf(0, 30, 75), std::make_exception_ptr(std::runtime_error("the network went away"))};
    ProductSearchPage* page = Open(0, QStringLiteral("@category=1000"));
    ProductSearchViewModel* viewModel = page->ViewModel();

    // Row 10 comes into view; the list may have made it already, among the rows it keeps ready
    // below the screen.
    SpinEventLoop(std::chrono::milliseconds(100));
    // The second request may already have been made by drawing the rows. It is made by hand only
    // if that did not happen, so the counts below hold either way.
    if (search->Requests.size() == 1) page->LoadMoreOnItemAppearing(QVariant::fromValue(*viewModel->Products()[10]));
    WaitForSearches(page, 2);
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_EQ(alerts.Requests().back().Title, StringResources::ErrorAlertTitle());
    EXPECT_EQ(alerts.Requests().back().Accept, StringResources::RetryButtonText());
    EXPECT_EQ(viewModel->Products().Count(), 30) << "the products shown stay";

    // The customer scrolls the same row into view again before answering.
    search->Replies = {ResultOf(30, 30, 75)};
    // The alert is still open here. Scrolling must be able to ask again without waiting for its
    // answer.
    page->LoadMoreOnItemAppearing(QVariant::fromValue(*viewModel->Products()[10]));
    WaitForSearches(page, 3);
    EXPECT_EQ(search->Requests[1].PageIndex, 1);
    EXPECT_EQ(search->Requests[2].PageIndex, 1) << "the failed page again, not the one after it";

    // Retrying from the alert now asks for the page after the one that arrived, not that one again.
    search->Replies = {ResultOf(60, 15, 75)};
    // The alert was raised when page 1 failed, but its retry has to work out the page at the time
    // of the answer, when 60 products are shown.
    alerts.Accept();
    WaitForSearches(page, 4);
    EXPECT_EQ(search->Requests[3].PageIndex, 2);
    EXPECT_EQ(navigation->CurrentPage(), page);
    // 30 + 30 + 15 products make up the full 75, which is also why the end counts as reached
    // below.
    ASSERT_EQ(viewModel->Products().Count(), 75);
    for (int i = 0; i < 75; ++i) {
        EXPECT_EQ(viewModel->Products()[i]->RowIndex, i);
        EXPECT_EQ(viewModel->Products()[i]->Id, 4100000000LL + i) << "no page skipped or repeated";
    }
    EXPECT_TRUE(viewModel->IsEndReached());
}

// The other answer to the error alert: cancelling leaves the page and does not search again, so
// one request remains on record.
TEST_F(ProductSearchPageTest, DismissingTheErrorAlertGoesBack) {
    search->Replies = {std::make_exception_ptr(std::runtime_error("the network went away"))};
    ProductSearchPage* page = Open(2, QStringLiteral("drill"));
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_EQ(alerts.Requests().back().Message, StringResources::ErrorMessageText());
    EXPECT_EQ(navigation->CurrentPage(), page);
    alerts.Cancel();
    // A depth of 1 means that just the root page is left.
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 1; }));
    EXPECT_EQ(search->Requests.size(), 1);
}

// What a completed search leads to, by the number of products found and the search type.
TEST_F(ProductSearchPageTest, ACompletedSearchOpensTheProductOrShowsWhyNothingWasFound) {
    enum class Expect { Product, CodeMessage, QueryMessage, Results };
    struct Case {
        int count;
        int searchType;
        Expect expected;
    };
    // Types 1 and 2 open a single product by themselves and explain an empty result, each with its
    // own message. Types 0 and 3 stay with the list in both situations, and so does type 2 once
    // there are two products.
    const Case cases[] = {
        {1, 1, Expect::Product},      {1, 2, Expect::Product}, {0, 1, Expect::CodeMessage},
        {0, 2, Expect::QueryMessage}, {0, 0, Expect::Results}, {1, 0, Expect::Results},
        {0, 3, Expect::Results},      {2, 2, Expect::Results}, {1, 3, Expect::Results},
    };
    // Typed by the customer: shown as typed, never read as markup.
    const QString query = QStringLiteral("<b>drill</b> & bits");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " products, search type " << c.searchType);
        services.Pages->Requests.clear();
        search->Replies = {ResultOf(1, c.count)};
        ProductSearchPage* page = Open(c.searchType, query);
        // Lets the page act on the end of the search, and gives an unwanted product page time to
        // be asked for in the cases that expect none.
        SpinEventLoop(std::chrono::milliseconds(50));
        if (c.expected == Expect::Product) {
            // Three levels: the root, the search page and the product page on top.
            ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 3 && !page->ViewModel()->IsBusy(); }));
        }

        const bool product = c.expected == Expect::Product;
        const bool message = c.expected == Expect::CodeMessage || c.expected == Expect::QueryMessage;
        EXPECT_EQ(services.Pages->Operations(),
                  product ? QStringList{QStringLiteral("CreateProductPage")} : QStringList{});
        if (product) {
            EXPECT_EQ(services.Pages->Requests[0].Arguments[0].toLongLong(), 4100000001LL);
            EXPECT_EQ(navigation->CurrentPage()->Title(), QStringLiteral("ProductDetailsPage"));
            // Going back shows the list with its one product again.
            RunSync(navigation->PopAsync(false));
            SpinEventLoop();
            EXPECT_TRUE(page->ProductList()->isVisible());
        }
        EXPECT_EQ(page->NoResultsPanel()->isVisible(), message);
        // The message and the results exclude each other, so one expected value decides both
        // checks.
        EXPECT_EQ(page->ContentGrid()->isVisible(), !message);
        EXPECT_EQ(page->ToolbarItems().contains(page->FilterToolbarItem()), !message)
            << "the filter item goes with the results";
        const QString text = page->NoResultsMessageLabel()->property("text").toString();
        const QString hint = page->NoResultsHintLabel()->property("text").toString();
        if (c.expected == Expect::CodeMessage) {
            // The label holds markup, so the plain message is escaped before it is looked for.
            EXPECT_TRUE(text.contains(StringResources::NoResultsCodeText().toHtmlEscaped())) << text.toStdString();
            EXPECT_EQ(hint, StringResources::NoResultsCodeHint());
        } else if (c.expected == Expect::QueryMessage) {
            EXPECT_EQ(text, ProductSearchPage::StyledText(ProductSearchPage::NoResultsRuns(2, query)));
            EXPECT_TRUE(text.contains(QStringLiteral("&lt;b&gt;drill&lt;/b&gt; &amp; bits"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("<b>")));
            EXPECT_FALSE(text.contains(QStringLiteral("&quot;"))) << "the texts around it bring the quotation marks";
            EXPECT_EQ(hint, StringResources::NoResultsQueryHint());
        } else {
            EXPECT_TRUE(text.isEmpty());
        }
        // The page is popped and pending deferred deletions are carried out at once, so that
        // nothing of this case is still around when the next one counts its requests.
        RunSync(navigation->PopToRootAsync(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        search->Requests.clear();
    }
}

// Type 2 gives three runs with the query as the middle one. Type 1 gives a single run that leaves
// the query out.
TEST_F(ProductSearchPageTest, TheNoResultsMessageIsTwoColouredRunsAroundTheQuery) {
    const auto runs = ProductSearchPage::NoResultsRuns(2, QStringLiteral("drill"));
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[1].Text, QStringLiteral("drill"));
    EXPECT_EQ(runs[1].Color, ProductSearchPage::NoResultsQueryColor());
    EXPECT_EQ(runs[0].Color, ProductSearchPage::NoResultsTextColor());
    EXPECT_EQ(runs[2].Color, ProductSearchPage::NoResultsTextColor());
    // With one colour for both, the comparisons above would hold without the query standing out.
    EXPECT_NE(ProductSearchPage::NoResultsQueryColor(), ProductSearchPage::NoResultsTextColor());
    const auto code = ProductSearchPage::NoResultsRuns(1, QStringLiteral("ignored"));
    ASSERT_EQ(code.size(), 1);
    EXPECT_FALSE(code[0].Text.contains(QStringLiteral("ignored")));
}

TEST_F(ProductSearchPageTest, ARowTapOpensTheProductAndAFailedOpeningLeavesTheListUsable) {
    auto pages = std::make_shared<FailingOnceFactory>();
    // Registered before the page is opened, so that its product pages come from the factory that
    // fails once.
    services.Register<IPageFactory>(pages);
    search->Replies = {ResultOf(1, 3)};
    ProductSearchPage* page = Open(0, QStringLiteral("@category=1110"));
    const QVariant second = QVariant::fromValue(*page->ViewModel()->Products()[1]);

    // The first tap meets the factory's exception, which is expected to end up in the fixture's
    // `unhandled` list.
    page->ProductList()->RaiseItemSelected(second);
    SpinEventLoop(std::chrono::milliseconds(20));
    EXPECT_EQ(unhandled, QStringList{QStringLiteral("no product page")});
    unhandled.clear();
    // A failed opening has to undo what the tap began. With the list disabled or the busy flag
    // left set, the taps below would have no effect.
    EXPECT_TRUE(page->ProductList()->isEnabled());
    EXPECT_FALSE(page->ViewModel()->IsBusy());
    EXPECT_EQ(navigation->CurrentPage(), page);

    // Two quick taps: the second comes while the first page is pushed.
    page->ProductList()->RaiseItemSelected(second);
    // Raised without a return to the event loop after the first tap. The product opened must be
    // the one tapped first: ids start at 4100000001 here, so index 1 is 4100000002.
    page->ProductList()->RaiseItemSelected(QVariant::fromValue(*page->ViewModel()->Products()[2]));
    ASSERT_TRUE(WaitUntil([&] { return !page->ViewModel()->IsBusy(); }));
    EXPECT_EQ(pages->Operations(), QStringList{QStringLiteral("CreateProductPage")});
    EXPECT_EQ(pages->Requests[0].Arguments[0].toLongLong(), 4100000002LL);
    EXPECT_EQ(navigation->Depth(), 3);
    EXPECT_TRUE(page->ProductList()->isEnabled());

    // No item is no tap.
    RunSync(navigation->PopAsync(false));
    // The count stays at 1, the request of the successful opening above.
    page->ProductList()->RaiseItemSelected(QVariant());
    SpinEventLoop();
    EXPECT_EQ(pages->Requests.size(), 1);
}

// The rows are drawn before the search has ended (here the category tree for the facets is still
// loading). A row tapped meanwhile opens once the search has ended: the last tapped row, one page
// for a double tap, none when the search opened its one product itself or the page was left.
TEST_F(ProductSearchPageTest, ARowTappedBeforeTheSearchEndedOpensWhenItEnds) {
    struct Case {
        const char* name;
        int searchType;
        int count;
        QList<int> tappedRows;
        bool coveredBeforeTheEnd;
        qint64 opened;  // the product whose page opens; 0: none
    };
    // Ids start at 4100000001, so row 1 stands for 4100000002 and row 2 for 4100000003. In the
    // case with search type 2 the tap and the search want the same product, and one page must come
    // of it.
    const Case cases[] = {
        {"one tap", 0, 3, {1}, false, 4100000002LL},
        {"a double tap", 0, 3, {1, 1}, false, 4100000002LL},
        {"two rows: the last one", 0, 3, {0, 2}, false, 4100000003LL},
        {"the one product found opens itself", 2, 1, {0}, false, 4100000001LL},
        {"another page covers it before the end", 0, 3, {1}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.Pages->Requests.clear();
        ProductSearchPage* page = OpenWithCategoriesHeld(c.searchType, c.count);
        // All rows have to be drawn before the clicks are sent, or TapRow would not find its
        // target.
        ASSERT_EQ(ShownItems(page->ProductList(), QStringLiteral("productRow")).size(), c.count);
        // Counts the selections the list reports, so a click that missed its row is not mistaken
        // for a tap the page ignored.
        QSignalSpy taps(page->ProductList(), &controls::ProductListView::ItemSelected);

        for (int row : c.tappedRows) TapRow(page, row);
        ASSERT_EQ(taps.size(), c.tappedRows.size()) << "every tap reached the page";
        SpinEventLoop();
        EXPECT_TRUE(services.Pages->Requests.isEmpty()) << "nothing opens while the search runs";
        // Covers the search page after the tap but before the end of the search, which is when the
        // waiting tap has to be dropped.
        if (c.coveredBeforeTheEnd) Show(new toolkit::ui::ContentPage());

        // Connected before the source is released, as the signal could otherwise be over before
        // anyone listens.
        const auto ended = SearchEnd(page);
        source->Release();
        ASSERT_TRUE(WaitUntil([&] { return *ended; }));
        if (c.opened != 0) {
            ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 3 && !page->ViewModel()->IsBusy(); }));
            // The list holds exactly one operation, so a second page for a double tap would fail
            // here.
            ASSERT_EQ(services.Pages->Operations(), QStringList{QStringLiteral("CreateProductPage")});
            EXPECT_EQ(services.Pages->Requests[0].Arguments[0].toLongLong(), c.opened);
            EXPECT_EQ(navigation->CurrentPage()->Title(), QStringLiteral("ProductDetailsPage"));
        } else {
            // By now the page has handled the end of the search, so an empty list means that the
            // tap was dropped and not that it is still waiting.
            EXPECT_TRUE(services.Pages->Requests.isEmpty());
        }
        RunSync(navigation->PopToRootAsync(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        search->Requests.clear();
    }
}

// The paging row and a product row both seen before the search ended: the next page is asked for
// first, and the product opens once that page has arrived, not lost to the search's busy flag.
TEST_F(ProductSearchPageTest, ARowTappedWhileThePagingRowWaitsOpensAfterTheNextPage) {
    ProductSearchPage* page = OpenWithCategoriesHeld(0, 30);
    ProductSearchViewModel* viewModel = page->ViewModel();
    // With 30 products row 30 - 20 = 10 is the paging row. The search is still held, so this
    // request has to wait just as the tap below does.
    page->LoadMoreOnItemAppearing(QVariant::fromValue(*viewModel->Products()[10]));
    TapRow(page, 1);
    search->Replies.append(ResultOf(31, 30, 90));
    // Holds the second search too, which lets the test look at the state between the two pages.
    search->HoldNext = true;

    source->Release();
    // That the second search has started shows that the paging request went ahead of the tap.
    ASSERT_TRUE(WaitUntil([&] { return search->IsHolding(); }));
    EXPECT_TRUE(services.Pages->Requests.isEmpty()) << "the tap waits for the next page";
    search->Release();
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 3 && !viewModel->IsBusy(); }));
    ASSERT_EQ(search->Requests.size(), 2);
    EXPECT_EQ(search->Requests[1].PageIndex, 1);
    // The first 30 products and the 30 of the next page.
    EXPECT_EQ(viewModel->Products().Count(), 60);
    ASSERT_EQ(services.Pages->Operations(), QStringList{QStringLiteral("CreateProductPage")});
    EXPECT_EQ(services.Pages->Requests[0].Arguments[0].toLongLong(), 4100000002LL);
}

TEST_F(ProductSearchPageTest, TheAddedToastShowsOnlyAfterTheAddSucceeded) {
    auto lists = std::make_shared<testsupport::RecordingProductListService>();
    // A local copy, so the lambda below holds the preferences themselves and not the fixture.
    auto preferences = screen.Preferences;
    // Registered before the page is opened, so that adding a product goes through the recording
    // list service.
    services.Register<CurrentListService>(
        std::make_shared<CurrentListService>(lists, services.Log, [preferences] { return preferences; }));
    search->Replies = {ResultOf(1, 2)};
    ProductSearchPage* page = Open(0, QStringLiteral("@category=1110"));
    const QVariant first = QVariant::fromValue(*page->ViewModel()->Products()[0]);

    lists->fail = true;
    page->ProductList()->RaiseItemActionRequested(first);
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_TRUE(toasts->Toasts.isEmpty());
    EXPECT_EQ(alerts.Requests()[0].Title, StringResources::ErrorAlertTitle());
    // The recorder keeps no entry for a failed write, so the one entry after the second attempt
    // belongs to the write that succeeded.
    EXPECT_TRUE(lists->calls.isEmpty());
    // The alert is answered before the second attempt, which would otherwise start with it still
    // open.
    alerts.Cancel();
    SpinEventLoop();

    lists->fail = false;
    page->ProductList()->RaiseItemActionRequested(first);
    ASSERT_TRUE(WaitUntil([&] { return toasts->Toasts.size() == 1; }));
    ASSERT_EQ(lists->calls.size(), 1);
    EXPECT_EQ(lists->calls[0].entry->Product->Id, 4100000001LL);
    EXPECT_EQ(toasts->Toasts[0].Kind, toolkit::ToastKind::Success);
    EXPECT_EQ(toasts->Toasts[0].Title, QStringLiteral("Product 1"));
    EXPECT_EQ(toasts->Toasts[0].Text, StringResources::ProductActionToastText());
    EXPECT_EQ(toasts->Toasts[0].DurationSeconds, 2.0);
    // Still the alert of the failed attempt; the successful one added none.
    EXPECT_EQ(alerts.Requests().size(), 1u);
}

// The filter choices, one sequence of chosen entries each: what the page's filter request holds
// afterwards and what the search asked for.
TEST_F(ProductSearchPageTest, FilterChoicesBuildOneFilterRequest) {
    // Two kinds of entry reach the same handler inside a QVariant: a CountedEntry changes the
    // category, a TextAndNumber the brand filter. The type held is what tells them apart.
    auto group = [](int id) {
        CountedEntry entry;
        entry.Id = id;
        return QVariant::fromValue(entry);
    };
    auto value = [](const char* text) {
        TextAndNumber entry;
        entry.Info1 = QString::fromUtf8(text);
        entry.Number1 = 3;
        return QVariant::fromValue(entry);
    };
    struct Case {
        const char* name;
        QList<QVariant> chosen;
        QStringList filters;
        int categoryId;
        bool valueSelected;
        QString lastQuery;
    };
    const QString base = QStringLiteral("drill");
    // Choosing an entry again takes it back, so the query returns to `drill` alone. Another entry
    // of the same kind replaces the first, while a group and a value are kept side by side and
    // both appear in the query.
    const Case cases[] = {
        {"the same value twice", {value("Eco"), value("Eco")}, {}, 0, false, base},
        {"one value, then another",
         {value("Eco"), value("Local")},
         {QStringLiteral("Local")},
         0,
         true,
         base + QStringLiteral(" @brand=Local")},
        {"the same group twice", {group(10301), group(10301)}, {}, 0, false, base},
        {"one group, then another",
         {group(10301), group(10302)},
         {},
         10302,
         false,
         base + QStringLiteral(" @category=10302")},
        {"a group and a value",
         {group(10301), value("Eco")},
         {QStringLiteral("Eco")},
         10301,
         true,
         base + QStringLiteral(" @category=10301 @brand=Eco")},
        {"no entry", {QVariant()}, {}, 0, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search->Requests.clear();
        search->Replies = {ResultOf(1, 5)};
        ProductSearchPage* page = Open(2, base);
        qsizetype searches = 1;
        for (const QVariant& entry : c.chosen) {
            // One more reply for the search this choice starts. An invalid entry starts none, and
            // its unused reply is discarded when the next case sets the list anew.
            search->Replies.append(ResultOf(1, 5));
            page->OnFilterItemSelected(entry);
            if (entry.isValid()) ++searches;
            ASSERT_TRUE(WaitUntil([&] { return search->Requests.size() == searches && !page->ViewModel()->IsBusy(); }));
            SpinEventLoop(std::chrono::milliseconds(20));
        }
        // A reference into the page, so it is read before the page is popped at the end of the
        // case.
        const SearchRequest& filter = *page->FilterRequest();
        EXPECT_EQ(filter.Filters, c.filters);
        EXPECT_EQ(filter.CategoryId, c.categoryId);
        EXPECT_EQ(page->ViewModel()->IsFilterValueSelected(), c.valueSelected);
        // The null string marks the case that searches nothing; `base` and the strings built from
        // it are not null.
        if (c.lastQuery.isNull()) {
            EXPECT_EQ(search->Requests.size(), 1) << "nothing chosen, nothing searched";
            EXPECT_EQ(filter.SearchType, 0);
        } else {
            // The search at opening plus one for each choice, counting the choice that takes a
            // filter back.
            ASSERT_EQ(search->Requests.size(), 1 + c.chosen.size());
            EXPECT_EQ(search->Requests.last().Query, c.lastQuery);
            EXPECT_EQ(search->Requests.last().PageIndex, 0);
            // The page was opened with type 2, but filtered searches use 3. As the table of
            // completed searches shows, a single match then stays in the list and does not open by
            // itself.
            EXPECT_EQ(search->Requests.last().SearchType, 3);
            EXPECT_EQ(filter.SearchType, 3);
        }
        RunSync(navigation->PopToRootAsync(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The price slider: a completed drag searches with the lower value rounded (halves away from
// zero) minus 5 and the upper value as it is; values while dragging and a drag that ends where
// the last one did search nothing.
TEST_F(ProductSearchPageTest, ThePriceSliderSearchesOnceForEachNewRange) {
    // The two prices are compared only for steps that search, so the silent steps hold 0 there.
    struct Step {
        const char* property;
        float lower;
        float upper;
        bool searches;
        double minPrice;
        double maxPrice;
    };
    struct Case {
        const char* name;
        QList<Step> steps;
    };
    // 149.5 rounds to 150 and gives 145; 0.5 rounds to 1 and gives -4; 20.4 rounds to 20 and gives
    // 15. The upper value 80.25 is exact as a float, so it can be compared for equality after
    // becoming a double.
    const Case cases[] = {
        {"a half rounds up", {{"LowerValue", 149.5f, 900.0f, true, 145.0, 900.0}}},
        {"below 5 the limit goes below zero", {{"UpperValue", 0.5f, 10.0f, true, -4.0, 10.0}}},
        {"a fraction below a half rounds down", {{"LowerValue", 20.4f, 80.25f, true, 15.0, 80.25}}},
        {"the same values again",
         {{"LowerValue", 30.0f, 90.0f, true, 25.0, 90.0}, {"UpperValue", 30.0f, 90.0f, false, 0, 0}}},
        {"values while dragging",
         {{"TrackingLowerValue", 30.0f, 90.0f, false, 0, 0}, {"TrackingUpperValue", 30.0f, 95.0f, false, 0, 0}}},
        {"dragging, then letting go",
         {{"TrackingUpperValue", 30.0f, 95.0f, false, 0, 0}, {"UpperValue", 30.0f, 95.0f, true, 25.0, 95.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search->Requests.clear();
        search->Replies = {ResultOf(1, 5)};
        ProductSearchPage* page = Open(0, QStringLiteral("@category=1110"));
        // A slider of the test's own. The handler takes its values from the slider passed to it,
        // so the one on the page need not be moved.
        controls::RangeSliderView slider;
        int searches = 1;
        for (const Step& step : c.steps) {
            slider.SetLowerValue(step.lower);
            slider.SetUpperValue(step.upper);
            if (step.searches) search->Replies.append(ResultOf(1, 5));
            // The property name tells a finished drag (LowerValue, UpperValue) from one in
            // progress (the Tracking names). Both values are set beforehand because a search uses
            // the pair, whichever end was moved.
            page->OnPriceRangeChanged(&slider, QString::fromLatin1(step.property));
            if (step.searches) ++searches;
            ASSERT_TRUE(WaitUntil([&] { return search->Requests.size() == searches && !page->ViewModel()->IsBusy(); }));
            SpinEventLoop(std::chrono::milliseconds(20));
            // For a step without a search the wait above is satisfied at once, so the count is
            // checked again after the event loop has run.
            ASSERT_EQ(search->Requests.size(), searches);
            if (step.searches) {
                EXPECT_EQ(search->Requests.last().MinPrice, step.minPrice);
                EXPECT_EQ(search->Requests.last().MaxPrice, step.maxPrice);
                // A new range starts again from the first page.
                EXPECT_EQ(search->Requests.last().PageIndex, 0);
            }
        }
        RunSync(navigation->PopToRootAsync(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ProductSearchPageTest, ThePanelSlidesOverTheDimmedPageAndBackClosesItFirst) {
    search->Replies = {ResultOf(1, 3)};
    ProductSearchPage* page = Open(0, QStringLiteral("@category=1110"));
    toolkit::ui::SlideInPanel* panel = page->FilterView();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(page->Panel(), panel);
    EXPECT_GT(panel->OverlayColor().alpha(), 0) << "the page is dimmed behind the open panel";
    EXPECT_FALSE(panel->IsOpen());

    page->FilterToolbarItem()->Activate();
    // Leaves time for the panel to slide before its state is read; the same pause follows each
    // change below.
    SpinEventLoop(std::chrono::milliseconds(400));
    EXPECT_TRUE(panel->IsOpen());

    // True means that the press was used up by closing the panel, so the page must still be the
    // current one afterwards.
    EXPECT_TRUE(page->SendBackButtonPressed()) << "back closes the panel";
    SpinEventLoop(std::chrono::milliseconds(400));
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(navigation->CurrentPage(), page);

    page->TogglePanel();
    SpinEventLoop(std::chrono::milliseconds(400));
    EXPECT_TRUE(panel->IsOpen());
    // Called directly in place of a tap on the dimmed area.
    page->backdropTapped();
    SpinEventLoop(std::chrono::milliseconds(400));
    EXPECT_FALSE(panel->IsOpen()) << "a tap beside the panel closes it";

    EXPECT_FALSE(page->SendBackButtonPressed()) << "with the panel closed back leaves the page";
}

TEST_F(ProductSearchPageTest, AMissingCameraPermissionIsShownWithOneButton) {
    search->Replies = {ResultOf(1, 0)};
    ProductSearchPage* page = Open(1, QStringLiteral("7310000000000"));
    // Calling an empty std::function throws, so the test stops here if the action has not been
    // set.
    ASSERT_TRUE(page->ViewModel()->CameraPermissionDeniedAction);
    page->ViewModel()->CameraPermissionDeniedAction();
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_EQ(alerts.Requests().back().Title, StringResources::PermissionAlertTitle());
    EXPECT_EQ(alerts.Requests().back().Message, StringResources::PermissionAlertMessage());
    // Without an accept text the alert is left with its cancel button.
    EXPECT_TRUE(alerts.Requests().back().Accept.isEmpty());
    alerts.Cancel();
    // Lets the answer to the alert be handled while the page still exists.
    SpinEventLoop(std::chrono::milliseconds(50));
}

}  // namespace
