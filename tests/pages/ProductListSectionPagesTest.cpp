/*
 * Runs three product list pages against scripted services and checks what the user and the
 * services see: requests, rows, alerts, toasts and navigation depth. The fixture registers the
 * view models, prepares one shared details model and opens a phone-sized window; a test then
 * pushes a page and drives it by raising list events or answering alerts. Scripted operations
 * record their calls as text, so a repeated load shows up as an extra entry. Failures are switched
 * on before a load or an add and off again before the alert is answered, which lets the retry
 * succeed. Tests that open several pages in turn must return to depth 1 between them.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <memory>
#include <stdexcept>

#include "app/pages/FeaturePage06.h"
#include "app/pages/FeaturePage18.h"
#include "app/pages/FeaturePage19.h"
#include "app/shell/ProductDetailsModel.h"
#include "app/shell/StringResources.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/PageScreen.h"
#include "tests/support/ProductPageServices.h"
#include "tests/support/RecordingToastNotifier.h"
#include "tests/support/RunSync.h"
#include "tests/support/TestAlertPresenter.h"
#include "tests/support/WarningLog.h"
#include "toolkit/async/FireAndForget.h"

namespace product_list_section_pages_test {

using namespace brevinkart;
using testsupport::WaitUntil;

// Sets the id and name alone, the two fields these tests compare; the rest keeps its defaults.
std::shared_ptr<Product> MakeProduct(qint64 id, const QString& name) {
    auto product = std::make_shared<Product>();
    product->Id = id;
    product->Name = name;
    return product;
}

// The three product list sections over scripted product operations, each page pushed on a real
// navigation page in a phone window, as the product page's view model opens them.
class ProductListSectionPagesTest : public testsupport::EnglishTexts {
protected:
    // Pages are built without arguments, so their view models and the toast notifier are
    // registered before the first one is made. The window comes last, which lets TearDown take a
    // null window as a sign that setup did not finish.
    void SetUp() override {
        EnglishTexts::SetUp();
        services.RegisterType<FeaturePage06ViewModel>();
        services.RegisterType<FeaturePage18ViewModel>();
        services.RegisterType<FeaturePage19ViewModel>();
        services.Register<toolkit::IToastNotifier>(toasts);
        // This id ends up in the recorded calls: a load through these details is logged as
        // "GetProductListBAsync 17", for example.
        details->SetPrimaryId(17);
        details->SetUsePrimaryId(true);
        // The three operations return the same two products, so rows cannot tell which one a page
        // used. The operation name in the call log does that.
        for (const char* operation : {"GetProductListBAsync", "GetProductListCAsync", "GetProductListDAsync"})
            product.Api->Lists.insert(QString::fromLatin1(operation),
                                      ProductList{MakeProduct(101, QStringLiteral("Espresso cup")),
                                                  MakeProduct(102, QStringLiteral("Milk jug"))});
        window = std::make_unique<testsupport::PageScreen>();
    }
    void TearDown() override {
        // The log is read while the window still exists, so warnings raised by destroying it are
        // not part of this check.
        if (window) {
            EXPECT_EQ(log.Text().toStdString(), "");
        }
        window.reset();
        EnglishTexts::TearDown();
    }

    // The page as its opener makes it: the details handed over, then pushed.
    template <class P>
    P* Open() {
        auto* page = new P();
        // The details have to be in place before the push, because the page requests its list
        // while being pushed and needs the id by then.
        page->ViewModel()->SetDetails(details);
        return window->Push(page);
    }

    // Matches the whole recorded text, argument included: "GetProductListCAsync 17" does not count
    // a call made with another id.
    int CallsOf(const QString& call) const { return static_cast<int>(product.Api->Calls.count(call)); }

    // Loads the twin P: one request to its own operation, its title, its rows; neither coming
    // back to it nor activating it as a tab asks again.
    template <class P>
    void ExpectLoadsOnceUnderItsTitle(const QString& title, const QString& call) {
        SCOPED_TRACE(title.toStdString());
        // The helper runs several times in one test, and the exact comparisons below would
        // otherwise include the previous page's call.
        product.Api->Calls.clear();
        P* page = Open<P>();
        EXPECT_EQ(page->Title(), title);
        EXPECT_EQ(page->BackButtonTitle(), QString(""));
        // QString treats null and empty as equal, so the comparison above would also pass for a
        // title that was never set. This line tells the two apart.
        EXPECT_FALSE(page->BackButtonTitle().isNull());
        // Nothing waits between the push and this check, so the scripted load must have completed
        // by the time Open returns.
        EXPECT_EQ(product.Api->Calls, QStringList{call});
        // A wrong count ends the helper here, before Row(0) is read from a list that may be empty.
        ASSERT_EQ(page->ProductList()->Rows()->rowCount(), 2);
        EXPECT_EQ(page->ProductList()->Rows()->Row(0).Name, QStringLiteral("Espresso cup"));
        EXPECT_FALSE(page->BusyIndicator()->isVisible());
        EXPECT_TRUE(page->ViewModel()->IsLoaded());

        window->LeaveAndComeBack();
        page->OnTabActivated();
        EXPECT_EQ(product.Api->Calls, QStringList{call});
        EXPECT_EQ(page->ProductList()->Rows()->rowCount(), 2);
        RunSyncPop();
    }

    // Pops the top page, then delivers pending deferred deletions at once, so objects waiting on
    // deleteLater do not linger into the next round.
    void RunSyncPop() {
        testsupport::RunSync(window->Navigation().PopAsync(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declared ahead of product, which is constructed from it; members are initialised in
    // declaration order.
    testsupport::ViewModelServices services;
    testsupport::ProductPageServices product{services};
    std::shared_ptr<testsupport::RecordingToastNotifier> toasts =
        std::make_shared<testsupport::RecordingToastNotifier>();
    std::shared_ptr<ProductDetailsModel> details = std::make_shared<ProductDetailsModel>();
    // Declared before the screen: every warning while it lives is kept, and the test answers
    // the alerts.
    testsupport::WarningLog log;
    testsupport::TestAlertPresenter alerts;
    std::unique_ptr<testsupport::PageScreen> window;
};

TEST_F(ProductListSectionPagesTest, EachSectionLoadsItsOwnListOnceUnderItsTitle) {
    ExpectLoadsOnceUnderItsTitle<FeaturePage06>(StringResources::FeaturePage06Title(),
                                                QStringLiteral("GetProductListBAsync 17"));
    ExpectLoadsOnceUnderItsTitle<FeaturePage18>(StringResources::FeaturePage18Title(),
                                                QStringLiteral("GetProductListCAsync 17"));
    ExpectLoadsOnceUnderItsTitle<FeaturePage19>(StringResources::FeaturePage19Title(),
                                                QStringLiteral("GetProductListDAsync 17"));
}

TEST_F(ProductListSectionPagesTest, AFailedLoadAlertsAndTheRetryLoadsAgain) {
    enum class Then { Retry, ComeBack, Dismiss };
    // Each round starts and ends at depth 1. Retry and ComeBack finish with two requests, the
    // failed one and the retry; Dismiss finishes with one.
    for (const Then then : {Then::Retry, Then::ComeBack, Then::Dismiss}) {
        SCOPED_TRACE(static_cast<int>(then));
        product.Api->Calls.clear();
        product.Api->Failure = std::make_exception_ptr(std::runtime_error("offline"));
        // A QPointer turns null if the page is destroyed, as may happen once a dismissed alert
        // takes the user back.
        QPointer<FeaturePage06> page = Open<FeaturePage06>();
        ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
        EXPECT_EQ(alerts.Requests().back().Title, StringResources::ErrorAlertTitle());
        EXPECT_EQ(alerts.Requests().back().Message, StringResources::ErrorMessageText());
        EXPECT_FALSE(page->ViewModel()->IsLoaded());
        // Cleared before the alert is answered, otherwise the retry would fail as well and raise
        // another alert.
        product.Api->Failure = nullptr;

        if (then == Then::Dismiss) {
            alerts.Cancel();
            ASSERT_TRUE(WaitUntil([&] { return window->Depth() == 1; }));
            EXPECT_EQ(product.Api->Calls.size(), 1);
            continue;
        }
        if (then == Then::ComeBack) window->LeaveAndComeBack();
        // Coming back while the alert is open asks for nothing; its retry loads the list.
        alerts.Accept();
        ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }));
        // Gives a surplus request or alert time to appear before the counts are checked.
        testsupport::SpinEventLoop();
        EXPECT_EQ(product.Api->Calls.size(), 2);
        EXPECT_EQ(page->ProductList()->Rows()->rowCount(), 2);
        EXPECT_EQ(alerts.PendingCount(), 0);
        RunSyncPop();
    }
}

TEST_F(ProductListSectionPagesTest, AListTheOpenerLoadedBeforeThePushIsNotLoadedAgain) {
    auto* page = new FeaturePage18();
    page->ViewModel()->SetDetails(details);
    // The opener starts the load before the push; here it has ended before the page appears.
    testsupport::RunSync(page->ViewModel()->LoadDetailAsync());
    window->Push(page);
    window->LeaveAndComeBack();
    // The single call is the opener's own; neither the push nor the return added one.
    EXPECT_EQ(CallsOf(QStringLiteral("GetProductListCAsync 17")), 1);
    EXPECT_TRUE(page->ViewModel()->IsLoaded());
}

// The opener's load fails before the page first appears (a service that refuses at once): the
// page shows that failure's alert once, and appearing asks for nothing more; the alert's retry
// loads the list, or its dismiss goes back one page.
TEST_F(ProductListSectionPagesTest, AFailureOfTheOpenersLoadShowsOneAlert) {
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "dismiss");
        product.Api->Calls.clear();
        product.Api->Failure = std::make_exception_ptr(std::runtime_error("connection refused"));
        auto* opened = new FeaturePage18();
        opened->ViewModel()->SetDetails(details);
        // Started without waiting for the result, so the push goes ahead although this load fails.
        toolkit::FireAndForget(opened->ViewModel()->LoadDetailAsync());
        QPointer<FeaturePage18> page = window->Push(opened);
        window->LeaveAndComeBack();
        // Waiting for at least one alert, not exactly one, lets two alerts arriving together reach
        // the count check below instead of timing out here.
        ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() >= 1; }));
        testsupport::SpinEventLoop();
        EXPECT_EQ(alerts.PendingCount(), 1);
        EXPECT_EQ(CallsOf(QStringLiteral("GetProductListCAsync 17")), 1);
        product.Api->Failure = nullptr;
        if (retry) {
            alerts.Accept();
            // The null check makes a vanished page fail the wait rather than crash the test.
            ASSERT_TRUE(WaitUntil([&] { return page && page->ViewModel()->IsLoaded(); }));
            EXPECT_EQ(page->ProductList()->Rows()->rowCount(), 2);
            // One refused request from the opener plus one from the retry.
            EXPECT_EQ(CallsOf(QStringLiteral("GetProductListCAsync 17")), 2);
            RunSyncPop();
        } else {
            alerts.Cancel();
            ASSERT_TRUE(WaitUntil([&] { return window->Depth() == 1; }));
        }
        testsupport::SpinEventLoop();
        EXPECT_EQ(alerts.PendingCount(), 0);
        EXPECT_EQ(window->Depth(), 1);
    }
}

TEST_F(ProductListSectionPagesTest, ATapOpensTheProductPageOfThatProductOnce) {
    FeaturePage19* page = Open<FeaturePage19>();
    controls::ProductListView* list = page->ProductList();
    // The variant holds a Product by value, not the shared pointer, as the list's events carry it.
    const QVariant cup = QVariant::fromValue(*MakeProduct(101, QStringLiteral("Espresso cup")));
    const QVariant jug = QVariant::fromValue(*MakeProduct(102, QStringLiteral("Milk jug")));

    list->RaiseItemSelected(QVariant());
    EXPECT_TRUE(services.Pages->Requests.isEmpty()) << "a selection without a product";
    EXPECT_TRUE(list->isEnabled());
    EXPECT_FALSE(page->ViewModel()->IsBusy());

    list->RaiseItemSelected(cup);
    EXPECT_TRUE(page->ViewModel()->IsBusy());
    EXPECT_FALSE(list->isEnabled());
    // Raised directly, this event gets past the disabled list, so the page itself has to ignore it
    // while busy. If it did not, a second CreateProductPage request would be recorded, with 102.
    list->RaiseItemSelected(jug);
    ASSERT_TRUE(WaitUntil([&] { return !page->ViewModel()->IsBusy(); }));

    ASSERT_EQ(services.Pages->Operations(), QStringList{QStringLiteral("CreateProductPage")});
    EXPECT_EQ(services.Pages->Requests.front().Arguments, QVariantList{qint64(101)});
    EXPECT_EQ(window->TopTitle(), QStringLiteral("ProductDetailsPage"));
    EXPECT_TRUE(list->isEnabled());
}

TEST_F(ProductListSectionPagesTest, AnAddIsConfirmedOnlyOnceItSucceeded) {
    FeaturePage06* page = Open<FeaturePage06>();
    const QVariant jug = QVariant::fromValue(*MakeProduct(102, QStringLiteral("Milk jug")));

    page->ProductList()->RaiseItemActionRequested(jug);
    ASSERT_TRUE(WaitUntil([&] { return toasts->Toasts.size() == 1; }));
    ASSERT_EQ(product.Lists->calls.size(), 1);
    EXPECT_EQ(product.Lists->calls.front().entry->Product->Id, 102);
    EXPECT_EQ(page->ViewModel()->SelectedProduct()->Id, 102);
    const auto& toast = toasts->Toasts.front();
    EXPECT_EQ(toast.Kind, toolkit::ToastKind::Success);
    EXPECT_EQ(toast.Title, QStringLiteral("Milk jug"));
    EXPECT_EQ(toast.Text, StringResources::ProductAddedText());
    EXPECT_EQ(toast.DurationSeconds, 2.0);

    // A failed add tells the user and offers to try again; only the add that then succeeds is
    // confirmed.
    product.Lists->fail = true;
    page->ProductList()->RaiseItemActionRequested(jug);
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    // The count is still the one from the first add: the failed attempt showed no toast.
    EXPECT_EQ(toasts->Toasts.size(), 1);
    EXPECT_EQ(alerts.Requests().back().Message, StringResources::ErrorMessageText());
    EXPECT_EQ(alerts.Requests().back().Accept, StringResources::RetryButtonText());
    EXPECT_EQ(services.Analytics->Errors.size(), 1);
    product.Lists->fail = false;
    alerts.Accept();
    ASSERT_TRUE(WaitUntil([&] { return toasts->Toasts.size() == 2; }));
    // Three attempts leave two recorded calls, the first add and the retry; the failing attempt
    // adds no entry.
    EXPECT_EQ(product.Lists->calls.size(), 2);
    // Root plus this page: neither the failure nor the retry navigated away.
    EXPECT_EQ(window->Depth(), 2);
}

}  // namespace product_list_section_pages_test
