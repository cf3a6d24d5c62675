/*
 * Tests the page that lists stores with a product's stock status and lets the user choose one. The
 * fixture puts the page third on a navigation stack, over three stores and a stock service that
 * logs each query and can fail for one store. Rows ask for their status as they appear, so the
 * query log shows which were asked and how often. Choosing a row, retrying and dismissing are then
 * checked through the stack depth, the stored setting and the row count.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <memory>
#include <stdexcept>

#include "app/pages/FeaturePage10.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StoreItem.h"
#include "app/shell/StringResources.h"
#include "core/entities/NumberValue.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/PageScreen.h"
#include "tests/support/RunSync.h"
#include "tests/support/StoreServices.h"
#include "tests/support/TestAlertPresenter.h"
#include "tests/support/WarningLog.h"

namespace store_availability_page_test {

using namespace brevinkart;
using testsupport::FindItem;
using testsupport::FindItems;
using testsupport::WaitUntil;

// Larger than a 32-bit int can hold (2147483647), so an id narrowed to int on its way to the stock
// service would become -194967085 and fail the comparison with the queries.
constexpr qint64 kProduct = 4100000211;

// The distance is given directly and not worked out from a position. Info1 depends on the id, so
// store 2 gets "Storgatan 2", while Info3 repeats the name.
std::shared_ptr<Store> MakeStore(int id, const QString& name, double distance) {
    auto store = std::make_shared<Store>();
    store->Id = id;
    store->Name = name;
    store->Info1 = QStringLiteral("Storgatan %1").arg(id);
    store->Info3 = name;
    store->Distance = distance;
    return store;
}

// The stock service, failing for one store only.
class OneStoreFails : public testsupport::FakeProductStockService {
public:
    // The stores here have ids from 1 up, so -1 matches none and every query goes to the base
    // class.
    int FailingStore = -1;
    QCoro::Task<std::shared_ptr<ProductStoreData>> GetProductStoreDataAAsync(qint64 id, int storeId) override {
        if (storeId != FailingStore) return FakeProductStockService::GetProductStoreDataAAsync(id, storeId);
        // Logged before the failure, so a failed query counts like an answered one and the tests
        // can wait for three queries in either case.
        Queries.append({id, storeId});
        return Fail();
    }

private:
    // A coroutine of its own, so the exception travels in the returned task and is thrown at the
    // await. The override stays an ordinary function that logs the query at once.
    static QCoro::Task<std::shared_ptr<ProductStoreData>> Fail() {
        throw std::runtime_error("no answer");
        co_return std::shared_ptr<ProductStoreData>();
    }
};

// The store availability page over three stores and a scripted stock service, pushed on a real
// navigation page in a phone window (above one more page, so that going back to the root shows).
class StoreAvailabilityPageTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        store.Services.RegisterType<FeaturePage10ViewModel>();
        store.Services.Register<IApiServiceA>(stock);
        store.StoreList->StoreList =
            QList{MakeStore(1, QStringLiteral("Alder"), 1.5), MakeStore(2, QStringLiteral("Birch"), 2.5),
                  MakeStore(3, QStringLiteral("Cedar"), 3.5)};
        // Status by store id. Store 1 gets 0, a real status that must stay distinct from
        // StoreItem::NoStatus.
        stock->Statuses = {{1, 0}, {2, 2}, {3, 3}};
        window = std::make_unique<testsupport::PageScreen>();
        // With this page on the root the depth is 2, and an opened availability page makes it 3.
        // Going back one page (2) and going back to the root (1) can then be told apart.
        auto* middle = new toolkit::ui::ContentPage();
        middle->SetTitle(QStringLiteral("product"));
        window->Push(middle);
    }
    void TearDown() override {
        // Closes the window before the log is compared, so that warnings from taking the pages
        // down are caught.
        window.reset();
        EXPECT_EQ(log.Text().toStdString(), "");
        EnglishTexts::TearDown();
    }

    // Runs the event loop once the page is pushed, so the callers can use the rows and the loaded
    // state straight away.
    FeaturePage10* Open(qint64 productId) {
        auto* page = window->Push(new FeaturePage10(productId));
        testsupport::SpinEventLoop();
        return page;
    }
    // Reads the first group of the store list. The pointers are borrowed from the view model's
    // rows, so they are fetched again after a reload and not kept.
    static QList<StoreItem*> Rows(FeaturePage10& page) {
        QList<StoreItem*> rows;
        for (const auto& row : *page.ViewModel()->Stores()->At(0)) rows.append(row.get());
        return rows;
    }
    // Keeps the order in which the queries were made, which lets a test compare sequence as well
    // as content.
    QList<int> QueriedStores() const {
        QList<int> ids;
        for (const auto& query : stock->Queries) ids.append(query.second);
        return ids;
    }

    // Declared first: every warning while the test runs is kept, and the test answers the alerts.
    testsupport::WarningLog log;
    testsupport::TestAlertPresenter alerts;
    testsupport::StoreServices store;
    std::shared_ptr<OneStoreFails> stock = std::make_shared<OneStoreFails>();
    std::unique_ptr<testsupport::PageScreen> window;
};

TEST_F(StoreAvailabilityPageTest, ForAProductEachRowShownAsksForItsStatusOnce) {
    FeaturePage10* page = Open(kProduct);
    EXPECT_EQ(page->Title(), StringResources::FeaturePage10Title());
    EXPECT_EQ(FindItem(page->Content(), QStringLiteral("noticeText"))->property("text").toString(),
              StringResources::FeaturePage10Notice());
    EXPECT_TRUE(page->StoreList()->ShowStatus());
    EXPECT_EQ(page->StoreList()->ProductId(), kProduct);
    // Three rows give three queries; the list of store ids below then shows that they were one for
    // each store and not repeats.
    ASSERT_TRUE(WaitUntil([&] { return stock->Queries.size() == 3; }));
    EXPECT_EQ(QueriedStores(), (QList<int>{1, 2, 3}));
    for (const auto& query : stock->Queries) EXPECT_EQ(query.first, kProduct);
    const QList<StoreItem*> rows = Rows(*page);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1]->Status(), 2);
    EXPECT_TRUE(rows[1]->Flag2());
    EXPECT_FALSE(rows[1]->Flag3());
    window->Draw();
    const QList<QQuickItem*> cells = FindItems(page->StoreList(), QStringLiteral("storeRow"));
    ASSERT_EQ(cells.size(), 3);
    // Checks the drawn cells as well as the row objects, since a status that reached only the row
    // would leave the text empty.
    for (QQuickItem* cell : cells) EXPECT_FALSE(cell->property("statusText").toString().isEmpty());

    // Shown again, after coming back (a new view tree) or scrolled into view: no second request.
    window->LeaveAndComeBack();
    window->Draw();
    // Raises the appearing event by hand for a row whose status is known; the query count must
    // remain at 3.
    page->StoreList()->RaiseItemAppearing(QVariant::fromValue<QObject*>(rows[0]));
    testsupport::SpinEventLoop();
    EXPECT_EQ(stock->Queries.size(), 3);
    EXPECT_TRUE(page->StoreList()->ShowStatus()) << "the new tree binds as the first did";
    EXPECT_EQ(store.StoreList->Loads, 0) << "the stores come from the opening-hours service's list";
}

// A product id of 0 means that there is no product. The stores are still listed, but neither
// opening, returning nor a row's appearing may cause a query.
TEST_F(StoreAvailabilityPageTest, WithoutAProductNoStatusIsAskedFor) {
    FeaturePage10* page = Open(0);
    window->LeaveAndComeBack();
    // Raised for every row, so the missing queries are not just due to rows that never appeared.
    for (StoreItem* row : Rows(*page)) page->StoreList()->RaiseItemAppearing(QVariant::fromValue<QObject*>(row));
    testsupport::SpinEventLoop();
    EXPECT_TRUE(stock->Queries.isEmpty());
    EXPECT_FALSE(page->StoreList()->ShowStatus());
    EXPECT_EQ(Rows(*page).size(), 3);
    for (StoreItem* row : Rows(*page)) EXPECT_FALSE(row->Flag2());
}

TEST_F(StoreAvailabilityPageTest, AFailedStatusLeavesItsRowWithoutStatusAndTheOthersUntouched) {
    // Set before the page opens, because the rows ask for their status as soon as they are shown.
    stock->FailingStore = 2;
    FeaturePage10* page = Open(kProduct);
    ASSERT_TRUE(WaitUntil([&] { return stock->Queries.size() == 3; }));
    // Queries are logged when they are made, so the answers may still be on their way when the
    // third is counted; this lets them arrive.
    testsupport::SpinEventLoop();
    const QList<StoreItem*> rows = Rows(*page);
    EXPECT_EQ(rows[0]->Status(), 0);
    // The failure stays with its own row: stores 1 and 3 keep 0 and 3, and store 2 reads as having
    // no status.
    EXPECT_EQ(rows[1]->Status(), StoreItem::NoStatus);
    EXPECT_EQ(rows[2]->Status(), 3);
    for (StoreItem* row : rows) {
        // Flag2 is set for the failed row too, so the row is not asked about again when the page
        // comes back.
        EXPECT_TRUE(row->Flag2()) << row->Id();
        EXPECT_FALSE(row->Flag3()) << row->Id() << " shows no spinner for good";
    }
    EXPECT_EQ(alerts.Requests().size(), 0u);
    window->LeaveAndComeBack();
    EXPECT_EQ(stock->Queries.size(), 3) << "a failed status counts as known";
}

// The case that chooses a store comes last, because it writes the setting that the two earlier
// cases require to be missing. Each round ends at depth 2, either by the page going back itself or
// by the explicit Pop, so the next one opens at depth 3 again.
TEST_F(StoreAvailabilityPageTest, ChoosingAStoreRunsTheCommandAndGoesBackOnePage) {
    struct Case {
        const char* name;
        bool withStore;
        bool busy;
        bool chooses;
    } cases[] = {
        {"no store", false, false, false},
        {"while busy", true, true, false},
        {"a store", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeaturePage10* page = Open(kProduct);
        controls::BindableListView* list = page->StoreList();
        StoreItem* birch = Rows(*page)[1];
        page->ViewModel()->SetIsBusy(c.busy);
        // An empty QVariant stands for a selection without a store, which must neither run the
        // command nor go back.
        list->RaiseItemSelected(c.withStore ? QVariant::fromValue<QObject*>(birch) : QVariant());
        EXPECT_TRUE(list->isEnabled());
        // A selection must leave the busy state as it was: still true when it was refused, and not
        // left on after a choice.
        EXPECT_EQ(page->ViewModel()->IsBusy(), c.busy);
        // When nothing is chosen the depth is already 3 and this returns at once. The event loop
        // run that follows gives an unwanted step back time to show.
        ASSERT_TRUE(WaitUntil([&] { return window->Depth() == (c.chooses ? 2 : 3); }));
        testsupport::SpinEventLoop();
        EXPECT_EQ(window->Depth(), c.chooses ? 2 : 3) << "one page back, no more";
        EXPECT_EQ(store.Settings->Values.contains(SettingsKeys::MyStoreKey), c.chooses);
        if (c.chooses) {
            // The stored value is the store's id, 2 for Birch, and not its row index, which is 1.
            EXPECT_EQ(store.Settings->Get<NumberValue>(SettingsKeys::MyStoreKey).Value, 2);
            EXPECT_EQ(window->TopTitle(), QStringLiteral("product"));
        } else {
            page->ViewModel()->SetIsBusy(false);
            window->Pop();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(StoreAvailabilityPageTest, RetryLoadsTheStoresAgainAndDismissGoesBackToTheRoot) {
    // Retry has to come first: it leaves the middle page in place, while dismissing goes back to
    // the root and removes it.
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "dismiss");
        FeaturePage10* page = Open(kProduct);
        ASSERT_TRUE(page->ViewModel()->IsLoaded());
        // Added after the page has loaded, so the page still has three rows. A fourth row after
        // the retry proves that the stores were really read again.
        store.StoreList->StoreList->append(MakeStore(4, QStringLiteral("Dogwood"), 4.5));
        page->ViewModel()->RaiseError({QStringLiteral("The stores could not be loaded"), nullptr, {}});
        ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
        // The alert presenter lives as long as the fixture and keeps earlier requests, so the
        // newest one is at the back.
        const auto& alert = alerts.Requests().back();
        EXPECT_EQ(alert.Title, StringResources::ErrorAlertTitle());
        EXPECT_EQ(alert.Message, QStringLiteral("The stores could not be loaded"));
        EXPECT_EQ(alert.Accept, StringResources::RetryButtonText());
        EXPECT_EQ(alert.Cancel, StringResources::ErrorDismissText());
        if (retry) {
            alerts.Accept();
            ASSERT_TRUE(WaitUntil([&] { return Rows(*page).size() == 4; }));
            EXPECT_TRUE(page->ViewModel()->IsLoaded());
            // A retry keeps the user on the page, so the depth has not changed from when it was
            // opened.
            EXPECT_EQ(window->Depth(), 3);
            window->Pop();
        } else {
            alerts.Cancel();
            // From depth 3 a single step back would stop at 2; reaching 1 shows that the product
            // page was left as well.
            ASSERT_TRUE(WaitUntil([&] { return window->Depth() == 1; }));
        }
        // Takes the fourth store out again, so the next round also starts with three.
        store.StoreList->StoreList->removeLast();
    }
}

}  // namespace store_availability_page_test
