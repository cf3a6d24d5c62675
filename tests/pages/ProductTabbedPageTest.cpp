/*
 * Runs a tabbed product page against scripted services and checks which tabs it builds, in what
 * order, and how it copes with a failed load. Each test sets the product reply or a failure first
 * and then constructs the page, because construction already starts the load. Tests that need no
 * alert or navigation keep the page on the stack and read its tabs; the others push it, wait for
 * the alert, and accept or cancel it. Journal tabs, the recorded page views and the alert requests
 * serve as the evidence of what happened.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <memory>
#include <stdexcept>

#include "app/pages/ActivatableTab.h"
#include "app/pages/ProductOverviewPage.h"
#include "app/pages/ProductTabbedPage.h"
#include "app/viewmodels/FeaturePage08ViewModel.h"
#include "app/viewmodels/FeaturePage16ViewModel.h"
#include "tests/pages/ProductPageTestBase.h"
#include "tests/pages/ScriptedLoader.h"
#include "toolkit/async/FireAndForget.h"

namespace product_tabbed_page_test {

using namespace brevinkart;
using pagetests::MakeProduct;
using pagetests::ProductShape;
using testsupport::RunSync;
using testsupport::WaitUntil;

// Larger than 2,147,483,647, so narrowing it to a signed 32-bit integer on the way would change
// the id and break the comparison of the reported page view properties.
constexpr qint64 kProductId = 4100000211;

// Titles come out in child order, so comparing the list checks the position of the tabs as well as
// their presence.
QStringList TabTitles(const ProductTabbedPage& page) {
    QStringList titles;
    for (toolkit::ui::Page* tab : page.Children()) titles.append(tab->Title());
    return titles;
}

// A section tab that notes when it is shown and when it is activated as a tab.
class JournalTab : public toolkit::ui::ContentPage, public ActivatableTab {
public:
    // The title is set from name_ and not from name, which has already been moved from at that
    // point. The journal is held by reference, so its owner must outlive the tab.
    JournalTab(QString name, QStringList& journal) : name_(std::move(name)), journal_(journal) { SetTitle(name_); }
    void OnTabActivated() override { journal_.append(QStringLiteral("activated ") + name_); }

protected:
    void OnAppearing() override { journal_.append(QStringLiteral("appeared ") + name_); }

private:
    QString name_;
    QStringList& journal_;
};

// Makes the two rating tabs as journal tabs; records like the recording factory otherwise.
class JournalTabFactory : public testsupport::RecordingPageFactory {
public:
    // Shared by both tabs, so the entries show the order of events across tabs and not just within
    // one.
    QStringList Journal;
    CreatedPage<FeaturePage20ViewModel> CreateFeaturePage20() override {
        // A journal tab has no view model, so the other two members stay null.
        return {new JournalTab(QStringLiteral("reviews"), Journal), nullptr, nullptr};
    }
    CreatedPage<FeaturePage07ViewModel> CreateFeaturePage07() override {
        return {new JournalTab(QStringLiteral("questions"), Journal), nullptr, nullptr};
    }
};

class ProductTabbedPageTest : public pagetests::ProductPageTestBase {
protected:
    // The tabbed page's own page views (the overview tab reports its own besides).
    QList<testsupport::RecordingAnalyticsService::PageView> ProductPageViews() const {
        QList<testsupport::RecordingAnalyticsService::PageView> views;
        for (const auto& view : services.Analytics->Pages)
            if (view.Name == ProductTabbedPage::ProductPageViewName) views.append(view);
        return views;
    }
};

// Fields left out of a shape keep their defaults. In the rating pair the first count decides
// Reviews and the second Questions: {3, 0} gives Reviews and Overview, {0, 2} gives Questions and
// Overview. A section record with Count 0, an empty video array, or a plain string where a record
// is expected adds no tab.
TEST_F(ProductTabbedPageTest, TheTabsFollowWhatTheProductHasAndTheOverviewIsCurrent) {
    const QJsonValue twoRecords = QJsonObject{{QStringLiteral("Count"), 2}};
    const QJsonValue noRecords = QJsonObject{{QStringLiteral("Count"), 0}};
    const QJsonValue oneVideo = QJsonArray{QStringLiteral("https://video.example/a.mp4")};
    struct Case {
        const char* shape;
        ProductShape product;
        QStringList tabs;
    };
    const Case cases[] = {
        {"nothing", {}, {"Overview"}},
        {"first rating count only", {std::pair{3, 0}}, {"Reviews", "Overview"}},
        {"second rating count only", {std::pair{0, 2}}, {"Questions", "Overview"}},
        {"everything",
         {std::pair{3, 2}, twoRecords, true, true, true, oneVideo},
         {"Questions", "Reviews", "Overview", "Description", "Similar products", "Accessories", "Often bought together",
          "FeaturePage08"}},
        {"empty media and an empty section list",
         {std::pair{0, 0}, noRecords, false, false, false, QJsonArray()},
         {"Overview"}},
        {"absent rating with sections",
         {std::nullopt, QJsonValue::Null, true, false, true},
         {"Overview", "Similar products", "Often bought together"}},
        {"section records that are no record", {std::nullopt, QJsonValue(QStringLiteral("3"))}, {"Overview"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // The reply must be in place before the page is constructed, since the tabs are read
        // straight afterwards without running the event loop.
        product.Api->ProductReply = MakeProduct(kProductId, QStringLiteral("Oat drink"), c.product);
        ProductTabbedPage page(kProductId);
        EXPECT_EQ(TabTitles(page), c.tabs);
        ASSERT_NE(page.OverviewPage(), nullptr);
        EXPECT_EQ(page.CurrentPage(), page.OverviewPage());
        EXPECT_EQ(page.Title(), QStringLiteral("Oat drink"));
    }
}

TEST_F(ProductTabbedPageTest, TabsAreMadeInSectionOrderAndGetTheLoadedData) {
    std::shared_ptr<FeaturePage16ViewModel> texts;
    std::shared_ptr<FeaturePage08ViewModel> videos;
    // The assignment inside the lambda also yields the pointer it stores, so the test keeps the
    // very view model handed to the page. The capture is by reference, so the creator may only run
    // while this test body does.
    services.Pages->SetViewModelCreator<FeaturePage16ViewModel>(
        "CreateFeaturePage16", [&] { return texts = std::make_shared<FeaturePage16ViewModel>(); });
    services.Pages->SetViewModelCreator<FeaturePage08ViewModel>(
        "CreateFeaturePage08", [&] { return videos = std::make_shared<FeaturePage08ViewModel>(); });
    product.Api->ProductReply = MakeProduct(
        kProductId, QStringLiteral("Oat drink"),
        {std::pair{3, 2}, QJsonObject{{QStringLiteral("Count"), 2}}, true, true, true,
         QJsonArray{QStringLiteral("https://video.example/a.mp4"), QStringLiteral("https://video.example/b.mp4")}});

    ProductTabbedPage page(kProductId);

    // Creation order is not display order: CreateFeaturePage20 (reviews) runs before
    // CreateFeaturePage07 (questions), yet Questions stands to the left of Reviews.
    EXPECT_EQ(services.Pages->Operations(),
              (QStringList{"CreateFeaturePage16", "CreateFeaturePage20", "CreateFeaturePage07", "CreateFeaturePage18",
                           "CreateFeaturePage06", "CreateFeaturePage19", "CreateFeaturePage08"}));
    // Stops here if a creator never ran, because the lines below dereference both pointers.
    ASSERT_TRUE(texts && videos);
    EXPECT_EQ(texts->Details(), page.ViewModel()->Details());
    EXPECT_EQ(videos->DetailValue(), page.ViewModel()->DetailValue());
    EXPECT_EQ(videos->DetailValue().size(), 2);
    ProductDetailsViewModel& overview = *page.OverviewPage()->ViewModel();
    EXPECT_EQ(overview.Details(), page.ViewModel()->Details());
    EXPECT_EQ(overview.Product(), page.ViewModel()->Product());
    EXPECT_EQ(page.OverviewPage()->Container(), &page);
}

TEST_F(ProductTabbedPageTest, NoTabIsActivatedWhileTheTabsAreAddedAndEachSelectionActivatesItsTab) {
    auto factory = std::make_shared<JournalTabFactory>();
    services.Register<IPageFactory>(factory);
    // The first load fails, so that the tabs are built by the retry while the page is on screen.
    product.Api->Failure = std::make_exception_ptr(std::runtime_error("service down"));
    auto* page = new ProductTabbedPage(kProductId);
    Push(page);
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    // Cleared before the alert is accepted, as accepting it starts the load again.
    product.Api->Failure = nullptr;
    product.Api->ProductReply = MakeProduct(kProductId, QStringLiteral("Oat drink"), {std::pair{3, 2}});
    alerts.Accept();
    // Both rating counts are above zero, so the tabs are questions at 0, reviews at 1 and the
    // overview at 2.
    ASSERT_TRUE(WaitUntil([&] { return page->Count() == 3; }));
    EXPECT_EQ(page->CurrentPage(), page->OverviewPage());
    // A tab that became current even briefly during insertion would have left an entry here.
    EXPECT_EQ(factory->Journal, QStringList());

    page->SetCurrentIndex(1);  // reviews
    // The overview is no journal tab, so this step adds no entry; it makes the next selection
    // start from the overview again.
    page->SetCurrentPage(page->OverviewPage());
    page->SetCurrentIndex(0);  // questions
    // For each selection the activation must come before the appearance.
    EXPECT_EQ(factory->Journal,
              (QStringList{"activated reviews", "appeared reviews", "activated questions", "appeared questions"}));
}

TEST_F(ProductTabbedPageTest, AFailedLoadShowsOneAlertAndItsRetryBuildsTheTabsAndReportsThePageOnce) {
    product.Api->Failure = std::make_exception_ptr(std::runtime_error("service down"));
    auto* page = new ProductTabbedPage(kProductId);
    Push(page);
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    // Gives a surplus second alert time to turn up before the count is checked.
    testsupport::SpinEventLoop(std::chrono::milliseconds(20));
    ASSERT_EQ(alerts.Requests().size(), 1u);
    EXPECT_EQ(alerts.Requests()[0].Title, StringResources::ErrorAlertTitle());
    EXPECT_EQ(alerts.Requests()[0].Message, StringResources::ErrorMessageText());
    EXPECT_EQ(alerts.Requests()[0].Accept, StringResources::RetryButtonText());
    EXPECT_EQ(alerts.Requests()[0].Cancel, StringResources::ErrorDismissText());
    EXPECT_EQ(page->Count(), 0);
    EXPECT_EQ(page->OverviewPage(), nullptr);
    EXPECT_TRUE(ProductPageViews().isEmpty());

    product.Api->Failure = nullptr;
    product.Api->ProductReply = MakeProduct(kProductId, QStringLiteral("Oat drink"), {std::pair{3, 0}});
    alerts.Accept();
    ASSERT_TRUE(WaitUntil([&] { return page->Count() > 0; }));
    testsupport::SpinEventLoop(std::chrono::milliseconds(20));
    EXPECT_EQ(TabTitles(*page), (QStringList{"Reviews", "Overview"}));
    // Requests keeps answered alerts too, so a count of 1 means the retry raised no new one.
    EXPECT_EQ(alerts.Requests().size(), 1u);
    ASSERT_EQ(ProductPageViews().size(), 1);
    EXPECT_EQ(ProductPageViews()[0].Properties,
              (QMap<QString, QString>{{ProductTabbedPage::ProductIdKey, QString::number(kProductId)}}));

    // A later load (another retry) changes nothing: the tabs stand once.
    RunSync(page->BuildTabPages());
    EXPECT_EQ(page->Count(), 2);
    EXPECT_EQ(ProductPageViews().size(), 1);
}

TEST_F(ProductTabbedPageTest, DismissingTheAlertLeavesThePage) {
    product.Api->Failure = std::make_exception_ptr(std::runtime_error("service down"));
    Push(new ProductTabbedPage(kProductId));
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    alerts.Cancel();
    EXPECT_TRUE(WaitUntil([&] { return StackTitles() == QStringList{"root"}; }));
}

TEST_F(ProductTabbedPageTest, AFailingPageViewReportLeavesTheTabsInPlace) {
    QList<std::exception_ptr> unhandled;
    // The failed report reaches no caller of the page; it surfaces only through this handler,
    // which writes to a local list.
    toolkit::SetUnhandledErrorHandler([&](std::exception_ptr error) { unhandled.append(error); });
    services.Analytics->PageFailure = std::make_exception_ptr(std::runtime_error("analytics down"));
    product.Api->ProductReply = MakeProduct(kProductId, QStringLiteral("Oat drink"), {std::pair{1, 0}});

    ProductTabbedPage page(kProductId);

    // EXPECT and not ASSERT, so that a timeout does not return early and skip the handler reset at
    // the end, which would leave a handler referring to a dead list.
    EXPECT_TRUE(WaitUntil([&] { return unhandled.size() == 1; }));
    EXPECT_EQ(TabTitles(page), (QStringList{"Reviews", "Overview"}));
    toolkit::SetUnhandledErrorHandler({});
}

TEST_F(ProductTabbedPageTest, ALoadThatBringsNoProductGivesTheRetryAlertNotAnEmptyPage) {
    struct Case {
        const char* load;
        bool serviceAnswersNothing;
        pagetests::ScriptedLoader::Answer answer;
    };
    const Case cases[] = {
        {"the service answers without a product", true, pagetests::ScriptedLoader::Answer::FromService},
        {"the loader answers true without a product", false, pagetests::ScriptedLoader::Answer::TrueWithoutProduct},
    };
    // Makes the page load through the scripted loader, so a case can also claim success while
    // bringing no product.
    services.RegisterType<ProductSheetViewModel, pagetests::ScriptedLoader>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        // Mode is static and is read by loaders made later, so it is set before the page is
        // constructed.
        pagetests::ScriptedLoader::Mode = c.answer;
        product.Api->ProductReply =
            c.serviceAnswersNothing ? nullptr : MakeProduct(kProductId, QStringLiteral("Oat drink"));
        auto* page = new ProductTabbedPage(kProductId);
        Push(page);
        ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
        // Requests grows across the cases, so only the last entry belongs to this one.
        EXPECT_EQ(alerts.Requests().back().Message, StringResources::ErrorMessageText());
        EXPECT_EQ(page->Count(), 0);
        alerts.Cancel();
        // The page has to be off the stack before the next case pushes its own.
        ASSERT_TRUE(WaitUntil([&] { return StackTitles() == QStringList{"root"}; }));
    }
    // Static state outlives this test, so the ordinary answer is put back for whatever uses the
    // loader next.
    pagetests::ScriptedLoader::Mode = pagetests::ScriptedLoader::Answer::FromService;
}

}  // namespace
