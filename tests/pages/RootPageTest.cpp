/*
 * Tests how the root page turns a numbered kind of page into a navigation step, and how it reacts
 * to the menu's messages. Fakes record the pages asked for, the scans started and the alerts
 * shown, and the titles on the navigation stack tell where the user ended up. The fixture's
 * constructor registers the services before a test makes a root page. Making one asks the page
 * factory for the menu and the start page, so the tests set those two requests aside before
 * comparing.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSizeF>
#include <memory>

#include "app/shell/AppConstants.h"
#include "app/shell/CurrentListService.h"
#include "app/shell/IconFiles.h"
#include "app/shell/ScanService.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/RootPage.h"
#include "core/entities/DataRecord06.h"
#include "core/entities/NumberValue.h"
#include "core/services/IListServiceC.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FakeDeviceIdiom.h"
#include "tests/support/FakeListServiceC.h"
#include "tests/support/FakeScanService.h"
#include "tests/support/MemoryPreferences.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/RecordingProductListService.h"
#include "tests/support/RunSync.h"
#include "tests/support/TestAlertPresenter.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/messaging/MessagingCenter.h"
#include "toolkit/ui/NavigationPage.h"

namespace {

using brevinkart::RootPage;
using testsupport::RunSync;

class RootPageTest : public testsupport::EnglishTexts {
protected:
    // Registered in the constructor because the body of a test may make a root page at once. The
    // members used here are already initialized by then, although they are declared further down.
    RootPageTest() {
        services.Register<brevinkart::ScanService>(scan);
        services.Register<toolkit::IDeviceIdiom>(idiom);
        // The function makes a new, empty preferences object at each call, so nothing is
        // remembered through it between calls.
        services.Register<brevinkart::CurrentListService>(std::make_shared<brevinkart::CurrentListService>(
            std::make_shared<testsupport::RecordingProductListService>(), services.Log,
            [] { return std::make_shared<testsupport::MemoryPreferences>(); }));
    }

    // A root page at phone size, as the application shows it.
    std::unique_ptr<RootPage> MakeRoot(QSizeF size = QSizeF(375, 667)) {
        auto root = std::make_unique<RootPage>(settings, items);
        // The size is set before the page appears, since whether the menu stands beside the
        // content depends on it.
        root->setSize(size);
        root->SendAppearing();
        return root;
    }

    // Titles from the bottom of the stack to the top, so the start page comes first and the open
    // page last.
    QStringList StackTitles(RootPage& root) const {
        QStringList titles;
        for (auto* page : root.DetailNavigation()->NavigationStack()) titles.append(page->Title());
        return titles;
    }

    // The factory's requests after the constructor's menu and start page.
    QStringList RequestsAfterConstruction() const {
        QStringList operations = services.Pages->Operations();
        // Drops CreateMenuPage and CreateStartPage. That holds just when exactly one root page was
        // made since the requests were last cleared, as removeFirst needs an entry to remove.
        operations.removeFirst();
        operations.removeFirst();
        return operations;
    }

public:
    // Public because the arrange functions in the table reach these through a RootPageTest
    // reference. A test is a derived class, and C++ does not let it use protected members through
    // a reference to the base.
    testsupport::ViewModelServices services;
    testsupport::TestAlertPresenter alerts;
    std::shared_ptr<testsupport::MemorySettingsStore> settings = std::make_shared<testsupport::MemorySettingsStore>();
    std::shared_ptr<testsupport::FakeListServiceC> items = std::make_shared<testsupport::FakeListServiceC>();
    std::shared_ptr<testsupport::FakeScanService> scan = std::make_shared<testsupport::FakeScanService>();
    std::shared_ptr<testsupport::FakeDeviceIdiom> idiom = std::make_shared<testsupport::FakeDeviceIdiom>();
};

// Sets nothing but the key; for the tests here it matters how many items are stored, not what they
// hold.
std::shared_ptr<brevinkart::DataRecord06> StoredItem(const QString& key) {
    auto item = std::make_shared<brevinkart::DataRecord06>();
    item->Key = key;
    return item;
}

TEST_F(RootPageTest, TheMenuAndTheStartPageComeFirst) {
    auto root = MakeRoot();
    // Order matters as well as content: the menu is asked for before the start page.
    EXPECT_EQ(services.Pages->Operations(), (QStringList{"CreateMenuPage", "CreateStartPage"}));
    ASSERT_NE(root->Master(), nullptr);
    EXPECT_EQ(root->Master()->Title(), brevinkart::StringResources::AppTitle());
    EXPECT_EQ(root->Master()->Icon(), brevinkart::IconFiles::MenuIcon);
    EXPECT_EQ(StackTitles(*root), QStringList{"StartPage"});
    // The root page just made is the one that the static accessor gives.
    EXPECT_EQ(RootPage::Instance(), root.get());
    EXPECT_TRUE(root->IsGestureEnabled());
}

// Each row names a kind, the state it starts from and what must follow. Some kinds depend on
// stored data: kind 11 opens the details of a stored store but treats -1 like none and shows the
// list, and kind 14 opens a different page for no item, for one and for several. Kind 12 starts a
// scan without a page, and kinds such as 6, 15 and -1 give an alert and leave the stack alone.
TEST_F(RootPageTest, EachPageKindOpensItsPageOrNone) {
    struct Case {
        const char* name;
        int kind;
        std::function<void(RootPageTest&)> arrange;
        QStringList requests;  // after the constructor's
        QStringList stack;
        int alerts;
        int scans;
    };
    // Returns a function that keeps its own copy of the id, so the table can hold a prepared state
    // per row.
    const auto storeId = [](int id) {
        return [id](RootPageTest& t) {
            t.settings->SetValue(brevinkart::SettingsKeys::MyStoreKey, brevinkart::NumberValue(id));
        };
    };
    // Fills the store with item0, item1 and so on; the keys differ so that the items count as
    // separate ones.
    const auto storedItems = [](int count) {
        return [count](RootPageTest& t) {
            for (int i = 0; i < count; ++i) t.items->Items.append(StoredItem(QStringLiteral("item%1").arg(i)));
        };
    };
    const auto nothing = [](RootPageTest&) {};
    const QList<Case> cases = {
        {"stores", 1, nothing, {"CreateStoreListPage"}, {"StartPage", "StoreListPage"}, 0, 0},
        {"categories", 4, nothing, {"CreateFeaturePage36"}, {"StartPage", "FeaturePage36"}, 0, 0},
        {"information", 5, nothing, {"CreateFeaturePage02"}, {"StartPage", "FeaturePage02"}, 0, 0},
        {"settings", 8, nothing, {"CreateFeaturePage21"}, {"StartPage", "FeaturePage21"}, 0, 0},
        {"saved list", 9, nothing, {"CreateProductListPage"}, {"StartPage", "ProductListPage"}, 0, 0},
        {"my store, none stored", 11, nothing, {"CreateStoreListPage"}, {"StartPage", "StoreListPage"}, 0, 0},
        {"my store, -1 stored", 11, storeId(-1), {"CreateStoreListPage"}, {"StartPage", "StoreListPage"}, 0, 0},
        {"my store, 101 stored", 11, storeId(101), {"CreateStoreDetailsPage"}, {"StartPage", "StoreDetailsPage"}, 0, 0},
        {"scanner", 12, nothing, {}, {"StartPage"}, 0, 1},
        {"message form", 13, nothing, {"CreateFeaturePage32"}, {"StartPage", "FeaturePage32"}, 0, 0},
        {"no stored item", 14, storedItems(0), {"CreateFeaturePage01"}, {"StartPage", "FeaturePage01"}, 0, 0},
        {"one stored item", 14, storedItems(1), {"CreateFeaturePage34"}, {"StartPage", "FeaturePage34"}, 0, 0},
        {"three stored items", 14, storedItems(3), {"CreateFeaturePage04"}, {"StartPage", "FeaturePage04"}, 0, 0},
        {"start page on top", 0, nothing, {}, {"StartPage"}, 0, 0},
        {"kind without page", 6, nothing, {}, {"StartPage"}, 1, 0},
        {"kind out of range", 15, nothing, {}, {"StartPage"}, 1, 0},
        {"negative kind", -1, nothing, {}, {"StartPage"}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes are shared by all rows. They are emptied before arrange, which would otherwise
        // lose what it stores.
        services.Pages->Requests.clear();
        settings->Values.clear();
        items->Items.clear();
        scan->Journal->clear();
        // The presenter is not emptied between rows, so the difference is compared. For the
        // negative kind it goes from 2 to 3, which makes 1.
        const auto alertsBefore = alerts.Requests().size();
        c.arrange(*this);
        // Answers the alert in advance, so that the navigation RunSync waits for is not held up by
        // an open question.
        if (c.alerts) alerts.QueueAnswer({});
        // Made after arrange, so the stored state is there from the start, and destroyed at the
        // end of the row.
        auto root = MakeRoot();
        RunSync(root->NavigateAsync(nullptr, c.kind));
        QCoreApplication::processEvents();
        EXPECT_EQ(RequestsAfterConstruction(), c.requests);
        EXPECT_EQ(StackTitles(*root), c.stack);
        EXPECT_EQ(static_cast<int>(alerts.Requests().size() - alertsBefore), c.alerts);
        EXPECT_EQ(scan->Journal->count(QStringLiteral("StartScanAsync")), c.scans);
        // The saved list is opened by name, so the name handed to the factory has to be that of
        // the current list.
        if (c.kind == 9) {
            EXPECT_EQ(services.Pages->Requests.last().Arguments.value(0).toString(),
                      brevinkart::ServiceResolver::Resolve<brevinkart::CurrentListService>()->GetCurrentListName());
        }
        // The stored number has to reach the page as its argument; 101 is the value this row put
        // into the settings.
        if (c.requests == QStringList{"CreateStoreDetailsPage"}) {
            EXPECT_EQ(services.Pages->Requests.last().Arguments.value(0).toInt(), 101);
        }
    }
}

TEST_F(RootPageTest, TheSamePageOnTopOrTheStartKindsMakeNoNewPage) {
    auto root = MakeRoot();
    RunSync(root->NavigateAsync(nullptr, 5));
    // The second call finds the page it wants already on top, so the factory is asked once for two
    // calls.
    RunSync(root->NavigateAsync(nullptr, 5));
    EXPECT_EQ(RequestsAfterConstruction(), QStringList{"CreateFeaturePage02"}) << "the page on top is made again";

    // Goes back to the start page at the bottom of the stack: two titles become one, and no page
    // is made for it.
    RunSync(root->NavigateAsync(nullptr, 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(StackTitles(*root), QStringList{"StartPage"});
    EXPECT_EQ(RequestsAfterConstruction(), QStringList{"CreateFeaturePage02"}) << "a start page made only to go home";
}

TEST_F(RootPageTest, AFailureWhileChoosingIsShownNotThrown) {
    items->ReadFailure = std::make_exception_ptr(std::runtime_error("storage gone"));
    // With one item stored, kind 14 would open a page if the read worked, so the unchanged stack
    // is due to the failure.
    items->Items.append(StoredItem(QStringLiteral("one")));
    auto root = MakeRoot();
    alerts.QueueAnswer({});
    // The exception is caught during the navigation and turned into one alert and one recorded
    // error. A caller that does not look at the result would otherwise miss it.
    EXPECT_NO_THROW(RunSync(root->NavigateAsync(nullptr, 14)));
    ASSERT_EQ(alerts.Requests().size(), 1U);
    EXPECT_EQ(alerts.Requests().front().Title, brevinkart::StringResources::ErrorAlertTitle());
    EXPECT_EQ(services.Analytics->Errors.size(), 1);
    EXPECT_EQ(StackTitles(*root), QStringList{"StartPage"});
}

// Of the four combinations just the tablet lying on its side keeps the menu open, since the menu
// stands beside the content there. A wide phone, 667 by 375, still hides it, so the shape alone
// does not decide.
TEST_F(RootPageTest, TheMenuHidesAfterASelectionUnlessItStandsBeside) {
    struct Case {
        const char* name;
        toolkit::DeviceIdiom idiom;
        QSizeF size;
        bool stillPresented;
    };
    const Case cases[] = {
        {"phone upright", toolkit::DeviceIdiom::Phone, {375, 667}, false},
        {"phone on its side", toolkit::DeviceIdiom::Phone, {667, 375}, false},
        {"tablet upright", toolkit::DeviceIdiom::Tablet, {768, 1024}, false},
        {"tablet on its side", toolkit::DeviceIdiom::Tablet, {1024, 768}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the root page is made, so that its layout sees the right device from the
        // start.
        idiom->Value = c.idiom;
        auto root = MakeRoot(c.size);
        root->SetIsPresented(true);
        // A plain object, not the menu: the root page hides the menu whoever sends the message.
        QObject sender;
        toolkit::MessagingCenter::Send(&sender, brevinkart::AppConstants::HideMenuMessage);
        EXPECT_EQ(root->IsPresented(), c.stillPresented);
    }
}

TEST_F(RootPageTest, TheMenuIsEnabledAgainOnlyAfterItsOwnSelection) {
    auto root = MakeRoot();
    int enabled = 0;
    QObject listener;
    // Counts the messages that carry true, so a message that turns the menu off would not raise
    // the number.
    toolkit::MessagingCenter::Subscribe<bool>(&listener, brevinkart::AppConstants::MenuEnabledMessage,
                                              [&](QObject*, const bool& on) { enabled += on ? 1 : 0; });
    // The menu page is passed as the sender of the selection, which is what makes the root page
    // turn the menu on again.
    RunSync(root->NavigateAsync(root->Master(), 5));
    EXPECT_EQ(enabled, 1);
    alerts.QueueAnswer({});
    // A kind without a page ends in an alert, yet the menu has to come back here too, or the user
    // could not choose again.
    RunSync(root->NavigateAsync(root->Master(), 6));
    EXPECT_EQ(enabled, 2) << "the menu stays off after a kind without a page";
    QObject other;
    // Another sender did not turn the menu off, so its navigation must not turn it on; the count
    // stays at 2.
    RunSync(root->NavigateAsync(&other, 8));
    EXPECT_EQ(enabled, 2);
    // The callback refers to local variables, so it is removed before they go out of scope.
    toolkit::MessagingCenter::Unsubscribe<bool>(&listener, brevinkart::AppConstants::MenuEnabledMessage);

    // The gesture has a message of its own, and it is obeyed here from a sender that is not the
    // menu.
    toolkit::MessagingCenter::Send<bool>(&other, brevinkart::AppConstants::MenuGestureEnabledMessage, false);
    EXPECT_FALSE(root->IsGestureEnabled());
}

}  // namespace
