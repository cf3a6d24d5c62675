/*
 * Tests the overview page on the navigation stack, either built directly by OverviewOf or reached
 * through a ProductTabbedPage, and reads the results from recording fakes, the view model and the
 * item tree. Being pushed or uncovered is what makes the page load, so a test configures the
 * product and the fakes before that step. Calls, toasts and alerts pile up in fixture members that
 * outlive a page. Table-driven tests therefore clear them or take a starting count for each case,
 * and pop the page before the next one.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <memory>

#include "app/pages/ProductOverviewPage.h"
#include "app/pages/ProductTabbedPage.h"
#include "app/viewmodels/ProductSheetViewModel.h"
#include "tests/pages/ProductPageTestBase.h"
#include "toolkit/async/FireAndForget.h"

namespace {

using namespace brevinkart;
using pagetests::MakeProduct;
using testsupport::RunSync;
using testsupport::WaitUntil;

// Larger than a signed 32-bit integer can hold (2147483647), so an id narrowed to int on its way
// would no longer match.
constexpr qint64 kProductId = 4100000316;

// An overview tab handed a product as the tabbed page hands it over.
ProductOverviewPage* OverviewOf(std::shared_ptr<Product> item) {
    // The details are filled from the item after PrepareProduct has run on it, and both are set
    // before the page is returned, so its first appearing already finds them.
    ProductSheetViewModel::PrepareProduct(*item, false);
    auto details = std::make_shared<ProductDetailsModel>();
    ProductSheetViewModel::FillDetails(*item, *details);
    auto* page = new ProductOverviewPage();
    page->SetTitle(QStringLiteral("overview"));
    page->ViewModel()->SetDetails(details);
    page->ViewModel()->SetProduct(item);
    return page;
}

// Finds the item by object name at any depth below `root`. A missing item gives a text such as
// `<no PriceLabel>` instead of an empty string, so a failed comparison names what was not found.
QString TextOf(QQuickItem* root, const char* name) {
    auto* item = root->findChild<QQuickItem*>(QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

class ProductOverviewPageTest : public pagetests::ProductPageTestBase {};

// Info11 matters only together with Flag2. With the flag clear even an empty list leaves the
// request in place; with it set, an empty or null list suppresses the request and a single entry
// lets it through again.
TEST_F(ProductOverviewPageTest, RelatedProductsAreAskedForUnlessTheGateIsSetWithAnEmptyGateList) {
    struct Case {
        const char* gate;
        bool flag;
        QJsonValue list;
        bool asked;
    };
    const Case cases[] = {
        {"flag clear, empty list", false, QJsonArray(), true},
        {"flag clear, one entry", false, QJsonArray{1}, true},
        {"flag set, empty list", true, QJsonArray(), false},
        {"flag set, no list at all", true, QJsonValue::Null, false},
        {"flag set, one entry", true, QJsonArray{1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gate);
        // The recorder is shared by the cases, so a call left from the previous one would satisfy
        // this one.
        product.Api->Calls.clear();
        auto item = MakeProduct(kProductId, QStringLiteral("Oat drink"));
        item->Flag2 = c.flag;
        item->Info11 = c.list;
        Push(OverviewOf(item));
        // Read without a further wait: the request has to be recorded by the time Push returns.
        EXPECT_EQ(product.Api->Calls.contains(QStringLiteral("GetProductListAAsync %1").arg(kProductId)), c.asked);
        RunSync(Navigation->PopAsync(false));
    }
}

TEST_F(ProductOverviewPageTest, TheFirstAppearingPreparesOnceAndEveryAppearingRefreshesTheStock) {
    product.AddStore(106, QStringLiteral("Brevinkart Kiruna"));
    auto item = MakeProduct(kProductId, QStringLiteral("Oat drink"));
    item->Info12 = QJsonArray{QJsonObject{{QStringLiteral("Title"), QStringLiteral("Safety sheet")},
                                          {QStringLiteral("Address"), QStringLiteral("documents/sheet.pdf")}}};
    auto* page = OverviewOf(item);
    Push(page);
    ProductDetailsViewModel& viewModel = *page->ViewModel();
    EXPECT_TRUE(viewModel.IsLoaded());
    EXPECT_EQ(viewModel.Documents().Count(), 1);
    // AddStore makes the store known without choosing it, so the status is still the text for
    // having no store.
    EXPECT_EQ(viewModel.StatusText(), StringResources::StatusText4());

    // The customer chooses a store elsewhere and comes back to the tab.
    product.StoreNearest(106);
    // Covering the page and popping the cover gives the overview its second appearing.
    auto* above = new toolkit::ui::ContentPage();
    Push(above);
    RunSync(Navigation->PopAsync(false));

    const QStringList calls = product.Api->Calls;
    // Counted rather than looked up, since a second preparation would show as 2 here. The stock
    // request for store 106 can stem only from the second appearing, as no store was chosen during
    // the first.
    EXPECT_EQ(calls.count(QStringLiteral("GetProductListAAsync %1").arg(kProductId)), 1);
    EXPECT_EQ(calls.count(QStringLiteral("GetProductStoreDataAAsync %1 106").arg(kProductId)), 1);
    EXPECT_EQ(viewModel.Documents().Count(), 1);
    EXPECT_TRUE(viewModel.HasStore());
}

TEST_F(ProductOverviewPageTest, TheViewTreeShowsTheProduct) {
    auto item = MakeProduct(kProductId, QStringLiteral("Oat drink"));
    item->Info3 = QStringLiteral("Sweden");
    auto* page = OverviewOf(item);
    Push(page);
    QQuickItem* tree = page->Content();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(TextOf(tree, "PriceLabel"), page->ViewModel()->PriceText());
    // The comparison above would also hold if both texts were empty.
    EXPECT_FALSE(TextOf(tree, "PriceLabel").isEmpty());
    // The text that MakeProduct stores in Info2.
    EXPECT_EQ(TextOf(tree, "InfoLine1"), QStringLiteral("Brevinkart Home"));
    EXPECT_EQ(TextOf(tree, "AvailabilityTitle"), StringResources::NoStoreForStockText());
    EXPECT_EQ(TextOf(tree, "AvailabilityText"), StringResources::StatusText4());
    EXPECT_EQ(TextOf(tree, "AddButton"), StringResources::AddToListButtonText());
}

TEST_F(ProductOverviewPageTest, AVariantOpensInPlaceOfTheTabbedPageOnceWhileTheFirstTapRuns) {
    product.Api->ProductReply = MakeProduct(kProductId, QStringLiteral("Oat drink"));
    auto* tabbed = new ProductTabbedPage(kProductId);
    Push(tabbed);
    ProductOverviewPage* overview = tabbed->OverviewPage();
    ASSERT_NE(overview, nullptr);
    // Leaves only the requests that the taps below cause.
    services.Pages->Requests.clear();

    // An invalid variant carries no product, so the tap must end without asking for a page.
    RunSync(overview->OnVariantTappedAsync(QVariant()));
    EXPECT_TRUE(services.Pages->Requests.isEmpty());

    const QVariant variant = QVariant::fromValue(*MakeProduct(4100000323, QStringLiteral("Oat drink, 1 l")));
    // Both taps start without a return to the event loop in between, so the second comes while the
    // first is still under way.
    toolkit::FireAndForget(overview->OnVariantTappedAsync(variant));
    toolkit::FireAndForget(overview->OnVariantTappedAsync(variant));
    // The details page lies directly on the root, which shows that the tabbed page was replaced
    // and not just covered.
    ASSERT_TRUE(WaitUntil([&] { return StackTitles() == QStringList{"root", "ProductDetailsPage"}; }));
    ASSERT_EQ(services.Pages->Requests.size(), 1);
    EXPECT_EQ(services.Pages->Requests[0].Operation, QStringLiteral("CreateProductPage"));
    EXPECT_EQ(services.Pages->Requests[0].Arguments, QVariantList{qint64(4100000323)});
}

TEST_F(ProductOverviewPageTest, TheAddedToastShowsOnlyAfterTheProductIsOnTheList) {
    struct Case {
        const char* write;
        bool fails;
        bool busy;
        int toasts;
        int alertsShown;
    };
    const Case cases[] = {
        {"succeeds", false, false, 1, 0},
        {"fails", true, false, 0, 1},
        {"not tried while busy", false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        toasts->Toasts.clear();
        product.Lists->calls.clear();
        product.Lists->fail = c.fails;
        // The presenter's list is not cleared between cases, so each case looks at the growth.
        // After the failing case it holds one alert, and the busy case must then add 1 - 1 = 0.
        const size_t alertsBefore = alerts.Requests().size();
        auto* page = OverviewOf(MakeProduct(kProductId, QStringLiteral("Oat drink")));
        Push(page);
        page->ViewModel()->SetIsBusy(c.busy);

        // Started without waiting for its end, because the alert of the failing case is answered
        // only further down.
        toolkit::FireAndForget(page->OnAddClickedAsync());
        if (c.alertsShown > 0) {
            ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
            EXPECT_EQ(alerts.Requests().back().Title, StringResources::ErrorAlertTitle());
            EXPECT_EQ(alerts.Requests().back().Message, StringResources::ErrorMessageText());
            alerts.Cancel();
        }
        // Gives an unwanted toast or alert time to arrive; without this the zero counts could pass
        // too early.
        testsupport::SpinEventLoop(std::chrono::milliseconds(20));
        EXPECT_EQ(alerts.Requests().size() - alertsBefore, size_t(c.alertsShown));
        // Fatal on a mismatch, which protects the access to the first toast below.
        ASSERT_EQ(toasts->Toasts.size(), c.toasts);
        if (c.toasts > 0) {
            EXPECT_EQ(toasts->Toasts[0].Kind, toolkit::ToastKind::Success);
            EXPECT_EQ(toasts->Toasts[0].Title, QStringLiteral("Oat drink"));
            EXPECT_EQ(toasts->Toasts[0].Text, StringResources::ProductAddedText());
            EXPECT_EQ(toasts->Toasts[0].DurationSeconds, 2.0);
            EXPECT_EQ(product.Lists->calls.size(), 1);
        }
        page->ViewModel()->SetIsBusy(false);
        RunSync(Navigation->PopAsync(false));
    }
}

}  // namespace
