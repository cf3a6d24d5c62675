/*
 * Runs category pages against a fake source with seven entries and checks what they list, what a
 * tap opens and how they behave when loading fails. A test shows a page through the fixture, waits
 * until its view model has loaded, calls the tap handlers directly, then reads the page requests,
 * analytics and alerts recorded by the fakes. Loading and pushing finish on the event loop, so
 * waits and short spins stand between an action and its checks. Navigation depth counts the root
 * page as 1.
 */
#include <QLoggingCategory>
#include <QMutex>
#include <QVariant>

#include "app/pages/CategoryPage.h"
#include "app/pages/FeaturePage36.h"
#include "app/pages/UpdateRequiredPage.h"
#include "app/shell/StringResources.h"
#include "core/entities/SearchRequest.h"
#include "tests/pages/SearchPagesFixture.h"

namespace category_pages_test {

using namespace brevinkart;
using searchpages::FindItem;
using searchpages::FindItems;
using searchpages::ShownItems;
using testsupport::FakeCategorySource;
using testsupport::RunSync;
using testsupport::SpinEventLoop;
using testsupport::WaitUntil;

// Collects the lines of the application's diagnostic log while it lives.
class AppLogLines {
public:
    // The object is published before the handler is installed, so a message that arrives right
    // after installation already finds its collector.
    AppLogLines() {
        current_ = this;
        previous_ = qInstallMessageHandler(&AppLogLines::Handle);
    }
    // The handler goes back first and the pointer is cleared after it, the reverse of
    // construction, so later messages no longer reach a collector that is gone.
    ~AppLogLines() {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    QStringList Lines;

private:
    // Qt takes a plain function pointer here, so the handler is static and finds its object
    // through current_. The category name is wrapped in a QByteArray to compare text, not
    // pointers. Matching lines are collected and still passed on to the earlier handler, so test
    // output keeps them.
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (current_ && context.category && QByteArray(context.category) == "brevinkart.app.log")
            current_->Lines.append(message);
        if (current_ && current_->previous_) current_->previous_(type, context, message);
    }
    // Holds one collector at a time: a second one would take over the pointer and, when destroyed,
    // leave it null for the first. The tap test therefore creates one per case, inside the loop
    // body.
    static inline AppLogLines* current_ = nullptr;
    QtMessageHandler previous_ = nullptr;
};

class CategoryPagesTest : public searchpages::SearchPagesTest {
protected:
    void SetUp() override {
        SearchPagesTest::SetUp();
        const QString none = QStringLiteral("");
        // The arguments read as id, parent id, kind, name and picture. Parent 0 marks the top
        // level. The order is mixed on purpose for the list checks: neither level is given here in
        // the order its page is expected to show.
        source->Items = {
            FakeCategorySource::Entry(1030, 0, 1, QStringLiteral("Meat and fish"), none),
            FakeCategorySource::Entry(2063, 0, 1, QStringLiteral("Garden"), none),
            FakeCategorySource::Entry(1031, 0, 1, QStringLiteral("Frozen food"), none),
            FakeCategorySource::Entry(10301, 1030, 3, QStringLiteral("Fresh meat"), none),
            FakeCategorySource::Entry(10302, 1030, 3, QStringLiteral("Fish"), none),
            FakeCategorySource::Entry(10303, 1030, 1, QStringLiteral("Deli"), QStringLiteral("category-sweets.svg")),
            FakeCategorySource::Entry(2073, 2063, 3, QStringLiteral("Seeds"), none),
        };
    }

    // Keeps the order of the items, so a comparison checks the sequence of rows as well as their
    // texts.
    static QStringList Texts(const QList<QQuickItem*>& items) {
        QStringList texts;
        for (QQuickItem* item : items) texts.append(item->property("text").toString());
        return texts;
    }

    // Returns a page that has loaded and had 20 ms for its rows to follow. The wait uses EXPECT
    // because a fatal ASSERT cannot be used in a function that returns a value; after a timeout
    // the caller still gets the page.
    CategoryPage* ShowCategory(int id) {
        auto* page = Show(new CategoryPage(id));
        EXPECT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }));
        SpinEventLoop(std::chrono::milliseconds(20));
        return page;
    }
};

TEST_F(CategoryPagesTest, ACategoryPageListsItsLevelUnderItsTitle) {
    // Built by hand and not through ShowCategory, because the next two checks need the page before
    // it has appeared.
    auto* page = new CategoryPage(1030);
    EXPECT_EQ(page->ViewModel()->CategoryId(), 1030) << "set before the view tree binds";
    EXPECT_FALSE(page->ViewModel()->IsLoaded()) << "nothing loads before the page appears";
    Show(page);
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }));
    SpinEventLoop(std::chrono::milliseconds(20));

    // The list was bound empty and filled afterwards: its rows follow.
    EXPECT_EQ(Texts(ShownItems(page->EntryList(), QStringLiteral("EntryName"))),
              (QStringList{StringResources::AllProductsText(), QStringLiteral("Deli"), QStringLiteral("Fish"),
                           QStringLiteral("Fresh meat")}));
    // The title is the name of entry 1030 itself, while the rows are the entries whose parent is
    // 1030.
    EXPECT_EQ(page->Title(), QStringLiteral("Meat and fish"));
    EXPECT_EQ(FindItem(page->EntryList(), QStringLiteral("HeaderLabel"))->property("text").toString(),
              QStringLiteral("Meat and fish"));
    // Only entries with a picture show one: the all-products star and the Deli icon.
    QList<bool> icons;
    for (QQuickItem* icon : FindItems(page->EntryList(), QStringLiteral("EntryIcon"))) icons.append(icon->isVisible());
    EXPECT_EQ(icons, (QList<bool>{true, true, false, false}));
    EXPECT_EQ(page->BackButtonTitle(), QStringLiteral(""));
    // Fatal, since last() below must not be called on an empty list.
    ASSERT_FALSE(services.Analytics->Pages.isEmpty());
    EXPECT_EQ(services.Analytics->Pages.last().Name, QStringLiteral("CategoryPage"));
    EXPECT_EQ(services.Analytics->Pages.last().Properties->value(CategoryPage::CategoryIdKey), QStringLiteral("1030"));
    Screenshot(QStringLiteral("search-pages-category-fake"));

    // Coming back from a deeper level keeps the list as it was.
    const int fetches = source->Fetches;
    // A blank page on top and its removal make the category page appear a second time, which must
    // not fetch again.
    Show(new toolkit::ui::ContentPage());
    RunSync(navigation->PopAsync(false));
    SpinEventLoop();
    EXPECT_EQ(source->Fetches, fetches);
    // Three children of 1030 plus the all-products row put in front of them.
    EXPECT_EQ(page->ViewModel()->Entries().Count(), 4);
}

// What a tapped entry opens: a product list (kind 3) the product search with its request, any
// other entry the category page of its id.
TEST_F(CategoryPagesTest, ATappedEntryOpensTheNextLevel) {
    struct Case {
        const char* name;
        CategoryEntry entry;
        QString operation;
        QString query;
        bool categoryRoot;
        QString logLine;
    };
    // Builds an entry that need not exist in the source: the tap handler gets the entry itself.
    // Without a query text the string stays null, which the 124 case relies on.
    auto entry = [](int id, int kind, int parent, const QString& queryText = QString()) {
        CategoryEntry e;
        e.Id = id;
        e.Kind = kind;
        e.ParentId = parent;
        e.Name = QStringLiteral("Entry %1").arg(id);
        e.QueryText = queryText;
        return e;
    };
    // The root flag follows the tapped entry's parent, not the page shown: 2063 sits under parent
    // 0, so its entries give true, while parent 5 gives false on the same page. The log line drops
    // the "@" and turns "=" into ":", so "@category=5 extra" becomes "category:5 extra". Entry 124
    // has no query text: its query is built from the id, but the logged part stays empty.
    const Case cases[] = {
        {"all products of a child of the root", entry(9999, 3, 2063, QStringLiteral("@category=2063")),
         QStringLiteral("CreateProductSearchPage"), QStringLiteral("@category=2063"), true,
         QStringLiteral("[Category] category:2063")},
        {"a product list", entry(123, 3, 5, QStringLiteral("@category=123")), QStringLiteral("CreateProductSearchPage"),
         QStringLiteral("@category=123"), false, QStringLiteral("[Category] category:123")},
        {"a product list without query text", entry(124, 3, 2063), QStringLiteral("CreateProductSearchPage"),
         QStringLiteral("@category=124"), true, QStringLiteral("[Category] ")},
        {"all products elsewhere", entry(9999, 3, 5, QStringLiteral("@category=5 extra")),
         QStringLiteral("CreateProductSearchPage"), QStringLiteral("@category=5 extra"), false,
         QStringLiteral("[Category] category:5 extra")},
        {"a category", entry(77, 1, 1030), QStringLiteral("CreateCategoryPage"), QString(), false, QString()},
        {"another kind", entry(78, 0, 2063), QStringLiteral("CreateCategoryPage"), QString(), false, QString()},
    };
    // One page serves all the cases, so each pass has to leave it on top again, enabled and with
    // no row selected.
    CategoryPage* page = ShowCategory(1030);
    const qsizetype events = services.Log->Events.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that Requests[0] below belongs to this case.
        services.Pages->Requests.clear();
        AppLogLines log;
        page->OnEntryTapped(QVariant::fromValue(c.entry));
        // Depth 3 is the root, the category page and the opened page. The depth alone is not
        // enough: the list is checked below as it stands once the view model is no longer busy.
        ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 3 && !page->ViewModel()->IsBusy(); }));
        ASSERT_EQ(services.Pages->Operations(), QStringList{c.operation});
        const QVariant argument = services.Pages->Requests[0].Arguments[0];
        // The two kinds of page take different arguments: a category page gets the bare id, the
        // product search a whole SearchRequest.
        if (c.operation == QStringLiteral("CreateCategoryPage")) {
            EXPECT_EQ(argument.toInt(), c.entry.Id);
            EXPECT_TRUE(log.Lines.isEmpty());
        } else {
            const SearchRequest request = argument.value<SearchRequest>();
            EXPECT_EQ(request.Query, c.query);
            EXPECT_EQ(request.Title, c.entry.Name);
            EXPECT_EQ(request.SearchType, 0);
            EXPECT_EQ(request.IsCategoryRoot, c.categoryRoot);
            EXPECT_EQ(request.PageIndex, 0);
            EXPECT_EQ(request.PageSize, 30);
            EXPECT_EQ(log.Lines, QStringList{c.logLine});
        }
        EXPECT_TRUE(page->EntryList()->isEnabled());
        EXPECT_EQ(page->EntryList()->property("currentIndex").toInt(), -1);
        // Back to depth 2. Without this the next case would find depth 3 already reached and its
        // wait could end before its own push.
        RunSync(navigation->PopAsync(false));
        SpinEventLoop();
    }
    EXPECT_EQ(services.Log->Events.size(), events) << "the log line is no analytics event";
}

TEST_F(CategoryPagesTest, TheRootPageListsTheTopLevelAndOpensACategory) {
    auto* page = new FeaturePage36();
    EXPECT_EQ(page->BackButtonTitle(), QStringLiteral(""));
    Show(page);
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }));
    SpinEventLoop(std::chrono::milliseconds(20));

    // The top level is expected in the order 1030, 1031, 2063, which is neither the source's order
    // nor alphabetical.
    EXPECT_EQ(Texts(ShownItems(page->CategoryList(), QStringLiteral("CategoryName"))),
              (QStringList{QStringLiteral("Meat and fish"), QStringLiteral("Frozen food"), QStringLiteral("Garden")}));
    EXPECT_EQ(page->Title(), StringResources::CategoryRootTitle());
    EXPECT_FALSE(FindItem(page->MainStack(), QStringLiteral("Heading"))->isVisible())
        << "the title bar shows the title";
    Screenshot(QStringLiteral("search-pages-root-fake"));

    // The handler is called directly, so the row is selected by hand first; otherwise the check
    // for -1 below could pass without the page having reset anything.
    page->CategoryList()->setProperty("currentIndex", 1);
    page->OnCategorySelected(QVariant::fromValue(page->ViewModel()->Entries()[1]));
    // Checked before the event loop runs again, while the push is still under way.
    EXPECT_FALSE(page->CategoryList()->isEnabled()) << "while the category is pushed";
    EXPECT_EQ(page->CategoryList()->property("currentIndex").toInt(), -1) << "the row does not stay selected";
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 3 && !page->ViewModel()->IsBusy(); }));
    EXPECT_EQ(services.Pages->Operations(), QStringList{QStringLiteral("CreateCategoryPage")});
    EXPECT_EQ(services.Pages->Requests[0].Arguments[0].toInt(), 1031);
    EXPECT_TRUE(page->CategoryList()->isEnabled());

    // Appearing again does not build the list again.
    const int fetches = source->Fetches;
    RunSync(navigation->PopAsync(false));
    SpinEventLoop();
    EXPECT_EQ(source->Fetches, fetches);
    // An empty variant holds no entry. The request count of 1 below is the earlier selection of
    // 1031.
    page->OnCategorySelected(QVariant());
    SpinEventLoop();
    EXPECT_EQ(services.Pages->Requests.size(), 1) << "no entry, no selection";
}

// Two quick taps on a list page: the second comes while the first tap's page is still being
// pushed and opens nothing.
TEST_F(CategoryPagesTest, ASecondTapWhileAPushRunsOpensNothing) {
    {
        SCOPED_TRACE("category page");
        CategoryPage* page = ShowCategory(1030);
        // Entry 1 is Deli, a category, and entry 2 is Fish, a product list. They would create
        // different pages, so the recorded operation also shows which tap won.
        page->OnEntryTapped(QVariant::fromValue(page->ViewModel()->Entries()[1]));
        page->OnEntryTapped(QVariant::fromValue(page->ViewModel()->Entries()[2]));
        ASSERT_TRUE(WaitUntil([&] { return !page->ViewModel()->IsBusy(); }));
        // Gives a second push time to turn up before the counts are checked.
        SpinEventLoop(std::chrono::milliseconds(50));
        EXPECT_EQ(services.Pages->Operations(), QStringList{QStringLiteral("CreateCategoryPage")});
        EXPECT_EQ(navigation->Depth(), 3);
        // The next block also expects depth 3, so it has to start from the root with no requests
        // recorded.
        RunSync(navigation->PopToRootAsync(false));
        services.Pages->Requests.clear();
    }
    {
        SCOPED_TRACE("category root page");
        auto* page = Show(new FeaturePage36());
        ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }));
        // Both entries would create a category page here, so the argument tells the taps apart:
        // 1030 is the first, 1031 the second.
        page->OnCategorySelected(QVariant::fromValue(page->ViewModel()->Entries()[0]));
        page->OnCategorySelected(QVariant::fromValue(page->ViewModel()->Entries()[1]));
        EXPECT_TRUE(page->ViewModel()->IsBusy()) << "busy until the push has ended";
        ASSERT_TRUE(WaitUntil([&] { return !page->ViewModel()->IsBusy(); }));
        SpinEventLoop(std::chrono::milliseconds(50));
        EXPECT_EQ(services.Pages->Operations(), QStringList{QStringLiteral("CreateCategoryPage")});
        EXPECT_EQ(services.Pages->Requests[0].Arguments[0].toInt(), 1030);
        EXPECT_EQ(navigation->Depth(), 3);
        EXPECT_TRUE(page->CategoryList()->isEnabled());
    }
}

// A failed load shows the retry alert; retry loads again, dismiss goes back, and the root of
// the navigation, with nothing to go back to, stays and loads again when it next appears.
TEST_F(CategoryPagesTest, AFailedLoadOffersARetry) {
    enum class Page { Category, RootPushed, RootOfNavigation };
    struct Case {
        const char* name;
        Page page;
        bool retry;
        int depthAfter;
    };
    // A retry leaves the pushed page in place at depth 2, a dismissal pops it to depth 1. The
    // navigation's root has nothing below it and stays at depth 1.
    const Case cases[] = {
        {"category page, retry", Page::Category, true, 2},
        {"category page, dismiss", Page::Category, false, 1},
        {"root page pushed, retry", Page::RootPushed, true, 2},
        {"root page pushed, dismiss", Page::RootPushed, false, 1},
        {"root page as the navigation's root, dismiss", Page::RootOfNavigation, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Being offline is what makes the load fail; it has to be set before the page appears,
        // since appearing starts the load.
        App::SetIsConnected(false);
        BaseViewModel* viewModel = nullptr;
        toolkit::ui::Page* page = nullptr;
        if (c.page == Page::Category) {
            auto* category = new CategoryPage(1030);
            viewModel = category->ViewModel();
            page = Show(category);
        } else {
            auto* root = new FeaturePage36();
            viewModel = root->ViewModel();
            if (c.page == Page::RootPushed) {
                page = Show(root);
            } else {
                // The fixture's navigation pointer moves to the new stack, so the depth checks and
                // pops below act on the page under test.
                navigation = new toolkit::ui::NavigationPage(root);
                application.SetMainPage(navigation);
                page = root;
                SpinEventLoop();
            }
        }
        ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
        EXPECT_EQ(alerts.Requests().back().Title, StringResources::ErrorAlertTitle());
        EXPECT_EQ(alerts.Requests().back().Accept, StringResources::RetryButtonText());
        EXPECT_EQ(alerts.Requests().back().Cancel, StringResources::ErrorDismissText());
        EXPECT_FALSE(viewModel->IsLoaded());

        // Back online before the alert is answered, so that a retry can succeed.
        App::SetIsConnected(true);
        // Turns null if the page is deleted. The plain viewModel pointer has no such guard and is
        // read below only in cases where the page stays on the stack.
        QPointer<toolkit::ui::Page> watched(page);
        if (c.retry)
            alerts.Accept();
        else
            alerts.Cancel();
        // Matters for the dismissals, which pop a page; in the retry cases the depth is already
        // right.
        ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == c.depthAfter; }));
        SpinEventLoop(std::chrono::milliseconds(50));
        if (c.retry) {
            EXPECT_TRUE(WaitUntil([&] { return viewModel->IsLoaded(); }));
        }
        if (c.page == Page::RootOfNavigation) {
            ASSERT_TRUE(watched);
            EXPECT_FALSE(viewModel->IsLoaded()) << "dismissed: nothing loads until the page appears again";
            // Covers the root page and uncovers it again, which counts as its next appearance.
            Show(new toolkit::ui::ContentPage());
            RunSync(navigation->PopAsync(false));
            EXPECT_TRUE(WaitUntil([&] { return viewModel->IsLoaded(); })) << "the next appearance loads";
            // Alerts add up over the cases, one for each: this row has index 4, so 5 are expected.
            // A sixth would mean the load after the dismissal had failed too.
            EXPECT_EQ(alerts.Requests().size(), static_cast<size_t>(&c - cases + 1));
        }
        RunSync(navigation->PopToRootAsync(false));
        // Delivers pending deleteLater calls now, so pages popped in this case do not live on into
        // the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CategoryPagesTest, TheUpdateRequiredPageIsTheOnlyContent) {
    auto* page = new UpdateRequiredPage();
    application.SetMainPage(page);
    // The update page has replaced the navigation page as main page, so the fixture's pointer to
    // it is dropped.
    navigation = nullptr;
    SpinEventLoop(std::chrono::milliseconds(20));

    QQuickItem* message = FindItem(page->Content(), QStringLiteral("UpdateMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("text").toString(), StringResources::UpdateRequiredText());
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(page->Title().isEmpty());
    EXPECT_TRUE(page->ToolbarItems().isEmpty());
    EXPECT_EQ(page->ParentPage(), nullptr) << "no navigation page, no menu";
    // False means the page did not handle the back button; the next check shows that it is still
    // the main page.
    EXPECT_FALSE(page->SendBackButtonPressed());
    EXPECT_EQ(application.MainPage(), page);
    EXPECT_EQ(services.Analytics->Pages.last().Name, QStringLiteral("UpdateRequiredPage"));
    Screenshot(QStringLiteral("search-pages-update-required"));
}

}  // namespace
