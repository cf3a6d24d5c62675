/*
 * Tests the start page and the side menu against real view models, with the store list, device
 * services and alert answers scripted. SetUp fills the fake services before a test makes a page;
 * the test shows it in the fixture's PageScreen, lets the event loop run until loads or messages
 * settle, and then reads counters on the fakes. Tests that loop over cases share one fixture, so
 * each round resets those counters and drops its page before the next. TearDown destroys the
 * screen first and then requires an empty QML warning log.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <memory>
#include <stdexcept>

#include "app/pages/MenuPage.h"
#include "app/pages/PageFactory.h"
#include "app/pages/StartPage.h"
#include "app/shell/AppConstants.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/MenuViewModel.h"
#include "app/viewmodels/RegionSelectionViewModel.h"
#include "app/viewmodels/StoreFinderViewModel.h"
#include "tests/pages/PageTestSupport.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/PageScreen.h"
#include "tests/support/RunSync.h"
#include "tests/support/StoreServices.h"
#include "tests/support/TestAlertPresenter.h"
#include "tests/support/WarningLog.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/messaging/MessagingCenter.h"

namespace start_and_menu_pages_test {

using namespace brevinkart;
using testsupport::FindItem;
using testsupport::RunSync;
using testsupport::WaitUntil;
using toolkit::PermissionStatus;

// A permission service that fails every question.
class FailingPermissions : public toolkit::IPermissionService {
public:
    // The co_return after the throw is never reached, but it makes the function a coroutine. The
    // exception is therefore kept in the task and surfaces where the caller awaits it, not at the
    // call itself.
    QCoro::Task<PermissionStatus> CheckPermissionStatusAsync(toolkit::Permission) override {
        throw std::runtime_error("no permission service");
        co_return PermissionStatus::Unknown;
    }
    // Fails in the same way as the status check, so the caller gets an exception whichever
    // question it asks first.
    QCoro::Task<QMap<toolkit::Permission, PermissionStatus>> RequestPermissionsAsync(
        QList<toolkit::Permission>) override {
        throw std::runtime_error("no permission service");
        co_return {};
    }
};

// Records the menu's messages to the root page.
class MenuMessages : public QObject {
public:
    // Both callbacks capture this, so the subscriptions must not outlive the object; the
    // destructor ends them under the same two message names.
    MenuMessages() {
        toolkit::MessagingCenter::Subscribe<int>(this, AppConstants::NavigateToPageMessage,
                                                 [this](QObject*, const int& kind) { Kinds.append(kind); });
        toolkit::MessagingCenter::Subscribe(this, AppConstants::HideMenuMessage, [this](QObject*) { ++Hides; });
    }
    ~MenuMessages() override {
        toolkit::MessagingCenter::Unsubscribe(this, AppConstants::NavigateToPageMessage);
        toolkit::MessagingCenter::Unsubscribe(this, AppConstants::HideMenuMessage);
    }
    QList<int> Kinds;
    int Hides = 0;
};

// The start page and the side menu on their real view models, the store list and services
// faked; any QML warning fails a test.
class StartAndMenuPagesTest : public testsupport::EnglishTexts {
protected:
    // The view models are registered as types and the fakes are filled here, before any test
    // constructs a page that resolves them.
    void SetUp() override {
        EnglishTexts::SetUp();
        store.Services.RegisterType<StoreFinderViewModel>();
        store.Services.RegisterType<MenuViewModel>();
        store.Services.RegisterType<RegionSelectionViewModel>();
        // Birch is second in the list but nearest to the position set below: its 60.2 is 0.1 from
        // 60.1, while Alder's 62.0 is 1.9 away. A page that simply took the first store would fail
        // the nearest-store check.
        store.StoreList->StoreList = QList{pagetests::MakeStore(101, QStringLiteral("Alder"), 62.0),
                                           pagetests::MakeStore(102, QStringLiteral("Birch"), 60.2)};
        store.Services.Location->SetPosition({60.1, 15.0});
        // No region choice is pending by default, so no modal page covers the start page unless a
        // test turns the flag on.
        store.Services.Location->SetRegionFlag(false);
    }
    void TearDown() override {
        // The pages go before the log is read, so that warnings raised while they are torn down
        // count as well.
        shown.reset();
        EXPECT_EQ(warnings.Text().toStdString(), "");
        EnglishTexts::TearDown();
    }

    // Declared first, so it exists before the other members are built and is destroyed after them.
    testsupport::WarningLog warnings;
    testsupport::StoreServices store;
    std::unique_ptr<testsupport::PageScreen> shown = std::make_unique<testsupport::PageScreen>();
};

TEST_F(StartAndMenuPagesTest, TheStartPageShowsTheStoreFinderWithTheNearestStore) {
    auto* page = new StartPage();
    shown->Show(page);
    // The load that showing the page starts is asynchronous, and the nearest store is read only
    // after it has finished.
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }));

    EXPECT_EQ(page->Title(), StringResources::AppTitle());
    EXPECT_EQ(page->BackButtonTitle(), QString(""));
    // QString's == treats a null string and an empty one as equal, so whether the title is null
    // needs a check of its own.
    EXPECT_FALSE(page->BackButtonTitle().isNull());
    ASSERT_NE(page->StoreFinder(), nullptr);
    QQuickItem* card = FindItem(page->StoreFinder(), QStringLiteral("NearestStoreCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(page->ViewModel()->NearestStore()->Name, QStringLiteral("Birch"));
    // Finding the items does not prove that they are drawn; the grabbed picture must also have
    // something in it.
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(shown->Grab(QStringLiteral("store-pages-start"))));
}

// Each case shows a new page and compares three counters. With "failed, retried", load 1 throws,
// the alert is accepted and load 2 succeeds; the extra Load() call then adds nothing, giving 2
// loads, 1 alert and 0 root pages. With "failed, dismissed" the count stays at 1 load and the root
// page is shown once instead.
TEST_F(StartAndMenuPagesTest, TheFirstLoadRunsOnceAndAFailedOneIsOfferedAgain) {
    struct Case {
        const char* name;
        bool loadedBefore;
        bool firstLoadFails;
        bool retry;
        int expectedLoads;
        int expectedAlerts;
        int expectedRootPages;
    };
    const Case cases[] = {
        {"loads at construction", false, false, false, 1, 0, 0},
        {"already loaded", true, false, false, 0, 0, 0},
        {"failed, retried", false, true, true, 2, 1, 0},
        {"failed, dismissed", false, true, false, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.StoreList->Loads = 0;
        // A null exception pointer means that the load succeeds. A failing load still counts in
        // Loads, which is why the dismissed case expects 1 and not 0.
        store.StoreList->LoadFailure =
            c.firstLoadFails ? std::make_exception_ptr(std::runtime_error("offline")) : nullptr;
        if (c.loadedBefore) {
            // Registers a ready instance instead of the type, so the page gets a view model that
            // already says it is loaded and has no reason to call the store list.
            auto loaded = std::make_shared<StoreFinderViewModel>();
            loaded->SetIsLoaded(true);
            store.Services.Register<StoreFinderViewModel>(loaded);
        } else {
            // Puts the type registration back, as otherwise the cases after "already loaded" would
            // be given that loaded instance again.
            store.Services.RegisterType<StoreFinderViewModel>();
        }
        auto factory = std::make_shared<PageFactory>();
        int rootPages = 0;
        // Showing the root page is replaced by a counter, so a dismissed alert can be observed
        // without building a root page.
        factory->SetRootPageShower([&] { ++rootPages; });
        store.Services.Register<IPageFactory>(factory);
        // Made before the page, so it is in place when the first load fails. Being local to the
        // round, it also starts with no requests.
        testsupport::TestAlertPresenter alerts;

        auto* page = new StartPage();
        shown->Show(page);
        QCoreApplication::processEvents();
        if (c.firstLoadFails) {
            ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
            const auto& request = alerts.Requests().front();
            EXPECT_EQ(request.Title, StringResources::ErrorAlertTitle());
            EXPECT_EQ(request.Message, StringResources::ErrorMessageText());
            EXPECT_EQ(request.Accept, StringResources::RetryButtonText());
            EXPECT_EQ(request.Cancel, StringResources::ErrorDismissText());
            // Cleared before the alert is answered, because accepting it starts the second load,
            // which has to succeed.
            store.StoreList->LoadFailure = nullptr;
            c.retry ? alerts.Accept() : alerts.Cancel();
        }
        QCoreApplication::processEvents();
        // A retry loads again only while the view model is not loaded.
        if (c.retry) {
            ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }));
            // The view model is loaded by now, so this call must leave Loads at 2; a third load
            // would show in the count below.
            toolkit::FireAndForget(page->Load());
        }
        // Gives a surplus load, alert or root page the chance to happen before the counters are
        // compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(store.StoreList->Loads, c.expectedLoads);
        EXPECT_EQ(static_cast<int>(alerts.Requests().size()), c.expectedAlerts);
        EXPECT_EQ(rootPages, c.expectedRootPages);
        shown->App().SetMainPage(nullptr);
        // Deletions posted with deleteLater are not run by a plain processEvents call, so they are
        // run here. The old page is then gone before the next case changes the services.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Each round makes the page appear twice. A pending choice is offered at both appearances, without
// one there is no offer, and the stores load once in either round.
TEST_F(StartAndMenuPagesTest, EveryAppearanceOffersTheRegionChoiceWhileOneIsPending) {
    for (const bool pending : {true, false}) {
        SCOPED_TRACE(pending ? "choice pending" : "no choice pending");
        store.Services.Location->SetRegionFlag(pending);
        // The recorded requests and the load count belong to the fixture, so the second round
        // would otherwise start with the first round's numbers.
        store.Services.Pages->Requests.clear();
        store.StoreList->Loads = 0;
        auto* page = new StartPage();
        toolkit::ui::NavigationPage& navigation = shown->Show(page);
        QCoreApplication::processEvents();
        // Reads the fake page factory's log anew at each call, so the same lambda serves before
        // and after the second appearance.
        const auto offers = [&] {
            return store.Services.Pages->Operations().count(QStringLiteral("CreateFeaturePage28"));
        };
        if (pending) {
            ASSERT_TRUE(WaitUntil([&] { return navigation.ModalStack().size() == 1; }));
            testsupport::SpinEventLoop(std::chrono::milliseconds(600));  // the modal slides in
            // Counted after the wait, so a second offer made while the modal was still sliding in
            // would be noticed.
            EXPECT_EQ(offers(), 1);
            // Back on the page: offered again.
            RunSync(navigation.PopModalAsync(false));
            ASSERT_TRUE(WaitUntil([&] { return navigation.ModalStack().size() == 1; }));
            testsupport::SpinEventLoop(std::chrono::milliseconds(600));
            EXPECT_EQ(offers(), 2);
        } else {
            // With no modal to close, pushing and popping a plain page is what makes the start
            // page appear a second time.
            RunSync(navigation.PushAsync(new toolkit::ui::ContentPage(), false));
            RunSync(navigation.PopAsync(false));
            QCoreApplication::processEvents();
            EXPECT_EQ(offers(), 0);
            EXPECT_TRUE(navigation.ModalStack().isEmpty());
        }
        EXPECT_EQ(store.StoreList->Loads, 1) << "one load per page, not per appearance";
        shown->App().SetMainPage(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Kinds 1, 3 and 4 have titles from the string resources, kind 1 sharing its title with a menu
// entry. The other two tried here fall back to "Kind" and the number, so 11 gives "Kind11".
TEST_F(StartAndMenuPagesTest, PageTitlesForKinds) {
    EXPECT_EQ(StartPage::PageTitleForKind(1), StringResources::MenuEntry6Title());
    EXPECT_EQ(StartPage::PageTitleForKind(3), StringResources::PageKind3Title());
    EXPECT_EQ(StartPage::PageTitleForKind(4), StringResources::PageKind4Title());
    EXPECT_EQ(StartPage::PageTitleForKind(2), QStringLiteral("Kind2"));
    EXPECT_EQ(StartPage::PageTitleForKind(11), QStringLiteral("Kind11"));
}

TEST_F(StartAndMenuPagesTest, TheMenuListsItsEntriesAndIsNoPageView) {
    auto* menu = new MenuPage();
    shown->Show(menu);
    QCoreApplication::processEvents();

    const auto& entries = menu->ViewModel()->MenuItems();
    ASSERT_TRUE(entries && entries->Count() > 0);
    ASSERT_NE(menu->MenuList(), nullptr);
    ASSERT_NE(menu->MainLayout(), nullptr);
    // Compares the rows of the QML list with the view model's entries, which shows that the
    // binding delivered all of them.
    EXPECT_EQ(menu->MenuList()->property("count").toInt(), entries->Count());
    QQuickItem* title = FindItem(menu->MainLayout(), QStringLiteral("MenuTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), StringResources::AppTitle());
    // Showing the menu must leave the analytics page log empty, unlike a page that reports a view
    // when it appears.
    EXPECT_TRUE(store.Services.Analytics->Pages.isEmpty());
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(shown->Grab(QStringLiteral("store-pages-menu"))));
}

TEST_F(StartAndMenuPagesTest, AnEntryDisablesTheListUntilTheRootPageAnswers) {
    MenuMessages messages;
    auto* menu = new MenuPage();
    shown->Show(menu);
    const auto& entries = *menu->ViewModel()->MenuItems();
    // Looks for an entry that is not the scanner, because the scanner entry sends no page kind and
    // would leave Kinds empty.
    int index = 0;
    while (entries[index].PageKind == MenuPage::ScannerPageKind) ++index;

    menu->selectEntry(index);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.Kinds, QList<int>{entries[index].PageKind});
    // The menu stays locked after a choice until an answer comes back as a message, so a second
    // tap cannot ask for another page in the meantime.
    EXPECT_FALSE(menu->MenuList()->isEnabled());
    // An index of -1 means that no row is current, so the chosen row is not left selected.
    EXPECT_EQ(menu->MenuList()->property("currentIndex").toInt(), -1);

    // The test plays the root page here. The bool in the message is applied as it is: true unlocks
    // the list and false locks it again.
    toolkit::MessagingCenter::Send<bool>(&messages, AppConstants::MenuEnabledMessage, true);
    EXPECT_TRUE(menu->MenuList()->isEnabled());
    toolkit::MessagingCenter::Send<bool>(&messages, AppConstants::MenuEnabledMessage, false);
    EXPECT_FALSE(menu->MenuList()->isEnabled());

    // Count() is one past the last valid index, so this tests the upper bound; Kinds must still
    // hold only the first choice.
    menu->selectEntry(entries.Count());
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.Kinds.size(), 1) << "an index without an entry does nothing";
    EXPECT_EQ(messages.Hides, 0);
}

// The permission decides between scanning, an alert, an error report and doing nothing, and in
// each case the menu is hidden once. For example, "granted when asked" starts as Unknown, the
// request answers Granted, and one scan starts. "undetermined" gets Unknown from both questions
// and ends without a scan or an alert.
TEST_F(StartAndMenuPagesTest, TheScannerEntryChecksTheCameraPermission) {
    struct Case {
        const char* name;
        std::optional<PermissionStatus> status;  // none: the permission service fails
        PermissionStatus requestAnswer;
        int expectedScans;
        int expectedAlerts;
        int expectedErrors;
    };
    const Case cases[] = {
        {"granted", PermissionStatus::Granted, PermissionStatus::Granted, 1, 0, 0},
        {"granted when asked", PermissionStatus::Unknown, PermissionStatus::Granted, 1, 0, 0},
        {"denied", PermissionStatus::Denied, PermissionStatus::Denied, 0, 1, 0},
        {"restricted", PermissionStatus::Restricted, PermissionStatus::Restricted, 0, 1, 0},
        {"undetermined", PermissionStatus::Unknown, PermissionStatus::Unknown, 0, 0, 0},
        {"throws", std::nullopt, PermissionStatus::Unknown, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.status) {
            // Statuses answers the check and RequestAnswers the request that may follow it, so a
            // case can change its answer between the two.
            store.Permissions->Statuses = {{toolkit::Permission::Camera, *c.status}};
            store.Permissions->RequestAnswers = {{toolkit::Permission::Camera, c.requestAnswer}};
            store.Services.Register<toolkit::IPermissionService>(store.Permissions);
        } else {
            store.Services.Register<toolkit::IPermissionService>(std::make_shared<FailingPermissions>());
        }
        // The scan journal and the error list outlive a round, so they are emptied to make the
        // expected numbers hold for one case alone.
        store.Scanner->Journal->clear();
        store.Services.Analytics->Errors.clear();
        MenuMessages messages;
        testsupport::TestAlertPresenter alerts;
        // The answer is queued in advance, so the alert in the denied and restricted cases is
        // closed without the test stepping in.
        alerts.QueueAnswer({});
        auto* menu = new MenuPage();
        shown->Show(menu);
        const auto& entries = *menu->ViewModel()->MenuItems();
        int index = 0;
        while (index < entries.Count() && entries[index].PageKind != MenuPage::ScannerPageKind) ++index;
        // Stops the test if the menu has no scanner entry, before an index past the end is used.
        ASSERT_LT(index, entries.Count());

        menu->selectEntry(index);
        // The hide message comes in every case, even when the permission service throws, so it
        // serves as the sign that the counters can be read.
        ASSERT_TRUE(WaitUntil([&] { return messages.Hides == 1; }));
        EXPECT_EQ(store.Scanner->Journal->count(QStringLiteral("StartScanAsync")), c.expectedScans);
        // An assertion and not an expectation, because the lines below index the first request.
        ASSERT_EQ(static_cast<int>(alerts.Requests().size()), c.expectedAlerts);
        if (c.expectedAlerts) {
            EXPECT_EQ(alerts.Requests()[0].Title, StringResources::PermissionAlertTitle());
            EXPECT_EQ(alerts.Requests()[0].Message, StringResources::PermissionAlertMessage());
            EXPECT_EQ(alerts.Requests()[0].Cancel, StringResources::AlertOkText());
        }
        EXPECT_EQ(store.Services.Analytics->Errors.size(), c.expectedErrors);
        EXPECT_TRUE(messages.Kinds.isEmpty()) << "the scanner is no page of the root page";
        // The scanner entry gets no answer from the root page, so the list has to be usable again
        // without a MenuEnabledMessage.
        EXPECT_TRUE(menu->MenuList()->isEnabled());
        shown->App().SetMainPage(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace start_and_menu_pages_test
