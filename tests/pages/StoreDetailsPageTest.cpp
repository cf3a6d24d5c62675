/*
 * Opens the store details page over a faked store list and clock, and compares what it shows with
 * the store behind it. A helper pushes the page made by PageFactory over a root page, and another
 * checks icon, hours, title and pin in one go. The tests change the clock, the store item or the
 * list before or after the page is made, so both the first display and later updates are covered.
 * Whatever the first load should see has to be set before the page is opened.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QUrl>
#include <memory>

#include "app/controls/Converters.h"
#include "app/pages/PageFactory.h"
#include "app/pages/StoreDetailsPage.h"
#include "app/shell/IconFiles.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/StoreDetailsViewModel.h"
#include "tests/pages/PageTestSupport.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/PageScreen.h"
#include "tests/support/RunSync.h"
#include "tests/support/StoreServices.h"
#include "tests/support/TestAlertPresenter.h"
#include "tests/support/WarningLog.h"
#include "toolkit/ui/map/MapView.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;
using testsupport::WaitUntil;

// Two instants of the same day on either side of closing time: the tests count on the made stores
// being open at 12:00 and closed at 22:30. Moving the hours in MakeStore can break them.
const QDateTime Noon(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC);
const QDateTime Night(QDate(2026, 6, 15), QTime(22, 30), Qt::UTC);

// The store page on its real view model over a faked store list and clock; any QML warning
// fails a test.
class StoreDetailsPageTest : public testsupport::EnglishTexts {
protected:
    // The view model type has to be registered before a page is opened. The list is filled anew
    // for each test with 101 and 102; id 103 stays out on purpose, because the failed load test
    // needs a store that cannot be found.
    void SetUp() override {
        EnglishTexts::SetUp();
        store.Services.RegisterType<StoreDetailsViewModel>();
        store.StoreList->StoreList = QList{pagetests::MakeStore(101, QStringLiteral("Alder"), 62.0, 17.5),
                                           pagetests::MakeStore(102, QStringLiteral("Birch"), 60.2)};
    }
    // The screen goes first, so warnings logged while the page is being destroyed still reach the
    // check on the next line.
    void TearDown() override {
        shown.reset();
        EXPECT_EQ(warnings.Text().toStdString(), "");
        EnglishTexts::TearDown();
    }

    // Pushes the page of `storeId` over a root page and waits until it shows.
    StoreDetailsPage* Open(int storeId) {
        toolkit::ui::NavigationPage& navigation = shown->Show(new toolkit::ui::ContentPage());
        auto created = PageFactory().CreateStoreDetailsPage(storeId);
        RunSync(navigation.PushAsync(created.Page, false));
        // Runs what the push left in the event queue, so callers see the page after its queued
        // updates.
        QCoreApplication::processEvents();
        // An unchecked downcast: it holds as long as the factory call above makes a
        // StoreDetailsPage.
        return static_cast<StoreDetailsPage*>(created.Page);
    }

    static QString Text(QQuickItem* item) {
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }

    // What the page shows of the open state and the map, checked against `open` and `expected`.
    static void ExpectShows(StoreDetailsPage& page, bool open, const Store& expected) {
        EXPECT_EQ(page.OpenStateIconItem()->property("source").toUrl(),
                  IconFiles::Url(open ? IconFiles::OpenNowIcon : IconFiles::ClosedNowIcon));
        const QString hours = Text(page.TodayHoursLabel());
        if (open) {
            // The expected hours come from the converter, looked up by store id, so no opening
            // times are written here. The second check rules out that the converter itself
            // answered with the closed text, which would let the first one pass for a store shown
            // as closed.
            EXPECT_EQ(hours, controls::LookupTextConverter().Convert(expected.Id));
            EXPECT_NE(hours, StringResources::ClosedText());
        } else {
            EXPECT_EQ(hours, StringResources::ClosedText());
        }
        const toolkit::ui::MapView& map = *page.StoreMap();
        // Reads through Position, so `expected` must have one; stores without a position are
        // tested separately.
        EXPECT_NEAR(map.VisibleRegion().Center().Latitude, expected.Position->Latitude, 1e-9);
        EXPECT_NEAR(map.VisibleRegion().Center().Longitude, expected.Position->Longitude, 1e-9);
        // Guards the index below. A failed ASSERT leaves this helper but not the test that called
        // it.
        ASSERT_EQ(map.Pins().size(), 1u);
        EXPECT_EQ(map.Pins()[0]->Label(), expected.Name);
        EXPECT_EQ(page.Title(), expected.Name);
    }

    testsupport::WarningLog warnings;
    testsupport::StoreServices store;
    // Declared last, so it is destroyed before the services and the log even if TearDown has not
    // reset it.
    std::unique_ptr<testsupport::PageScreen> shown = std::make_unique<testsupport::PageScreen>();
};

TEST_F(StoreDetailsPageTest, OpenStateAndMapFollowTheStoreWhenEverItArrives) {
    struct Case {
        const char* name;
        bool open;
        bool later;  // the values arrive after the page was made
    };
    const Case cases[] = {
        {"open, loaded at once", true, false},
        {"closed, loaded at once", false, false},
        {"open, arriving later", true, true},
        {"closed, arriving later", false, true},
    };
    // Refers to the listed store itself, so the test must not write through it; the later cases
    // change a copy.
    const Store& alder = *store.StoreList->StoreList->at(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made while the other state holds, the page must follow the change.
        store.Clock->Set(c.later ? (c.open ? Night : Noon) : (c.open ? Noon : Night));
        StoreDetailsPage* page = Open(101);
        if (c.later) {
            // The rest of the load: a position and a name that came after the first wait.
            StoreItem& item = *page->ViewModel()->Store();
            item.SetPosition(std::make_shared<GeoCoordinate>(GeoCoordinate{61.5, 16.5}));
            item.SetName(QStringLiteral("Alder Centrum"));
            // In "open, arriving later" the page was made at 22:30 and the clock now jumps to
            // 12:00. The clock has to move before the update runs, since the update works out the
            // open state from the time it finds.
            store.Clock->Set(c.open ? Noon : Night);
            RunSync(page->ViewModel()->UpdateOpenNowAsync());
            Store moved = alder;
            moved.Position = item.Position();
            moved.Name = item.Name();
            ExpectShows(*page, c.open, moved);
        } else {
            ExpectShows(*page, c.open, alder);
        }
        // Dropping the main page may leave objects waiting for deleteLater, which processEvents
        // does not carry out here. Sending the deferred deletes by hand clears them before the
        // next case builds its page.
        shown->App().SetMainPage(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Takes one page from no position to a position and back. No events are processed between a change
// and its check, so the pins must follow within the SetPosition call itself.
TEST_F(StoreDetailsPageTest, AStoreWithoutPositionHasNoPin) {
    store.StoreList->StoreList->at(1)->Position = nullptr;
    StoreDetailsPage* page = Open(102);
    EXPECT_TRUE(page->StoreMap()->Pins().empty());
    page->ViewModel()->Store()->SetPosition(std::make_shared<GeoCoordinate>(GeoCoordinate{60.2, 15.0}));
    EXPECT_EQ(page->StoreMap()->Pins().size(), 1u);
    page->ViewModel()->Store()->SetPosition(nullptr);
    EXPECT_TRUE(page->StoreMap()->Pins().empty());
}

TEST_F(StoreDetailsPageTest, AppearingAgainKeepsTwentyOneDaysAndTheActionsRunTheirCommands) {
    store.Clock->Set(Noon);
    auto dialer = std::make_shared<testsupport::RecordingPhoneDialer>();
    store.Services.Location->SetCurrent(dialer);
    StoreDetailsPage* page = Open(101);
    // A second appearance on the same page: if it appended days instead of refilling the list, the
    // count would exceed UpcomingDays.
    page->SendDisappearing();
    page->SendAppearing();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->ViewModel()->UpcomingHours().Count(), StoreDetailsViewModel::UpcomingDays);
    QQuickItem* rows = testsupport::FindItem(page, QStringLiteral("Rows"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(testsupport::FindItem(page, QStringLiteral("PhoneLabel"))->property("text").toString(),
              QStringLiteral("010-100 101"));
    EXPECT_EQ(Text(testsupport::FindItem(page, QStringLiteral("AddressLabel"))),
              QStringLiteral("Storgatan 101\n123 45 Norrby"));

    page->showRoute();
    page->callStore();
    ASSERT_EQ(store.Maps->Destinations.size(), 1);
    EXPECT_EQ(store.Maps->Destinations[0].Latitude, 62.0);
    EXPECT_EQ(dialer->Numbers, QStringList{QStringLiteral("010-100 101")});

    // The text brings the dialled numbers from one to two; the number 42 is ignored, so the size
    // stays at two.
    page->DialFromEvent(QVariant(QStringLiteral("010-200 300")));
    page->DialFromEvent(QVariant(42));
    EXPECT_EQ(dialer->Numbers.size(), 2) << "only a text is dialled";
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(shown->Grab(QStringLiteral("store-pages-store-101-open"))));
}

TEST_F(StoreDetailsPageTest, AClosedStoreShowsTheClosedText) {
    store.Clock->Set(Night);
    StoreDetailsPage* page = Open(102);
    EXPECT_EQ(Text(page->TodayHoursLabel()), StringResources::ClosedText());
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(shown->Grab(QStringLiteral("store-pages-store-closed"))));
}

TEST_F(StoreDetailsPageTest, AFailedLoadOffersARetryOrGoesBack) {
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "dismiss");
        // A new presenter for each round, in place before the page is made, so the pending count
        // starts at zero.
        testsupport::TestAlertPresenter alerts;
        toolkit::ui::NavigationPage& navigation = shown->Show(new toolkit::ui::ContentPage());
        auto created = PageFactory().CreateStoreDetailsPage(103);
        auto* page = static_cast<StoreDetailsPage*>(created.Page);
        RunSync(navigation.PushAsync(page, false));
        ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
        EXPECT_EQ(alerts.Requests()[0].Title, StringResources::ErrorAlertTitle());
        EXPECT_EQ(alerts.Requests()[0].Accept, StringResources::RetryButtonText());
        EXPECT_EQ(alerts.Requests()[0].Cancel, StringResources::ErrorDismissText());
        EXPECT_TRUE(page->StoreMap()->Pins().empty());

        // Meanwhile the store has come.
        store.StoreList->StoreList->append(pagetests::MakeStore(103, QStringLiteral("Cedar"), 59.0));
        if (retry) {
            alerts.Accept();
            // The retry reads the list again and now finds 103, and the same page fills in without
            // being replaced: the depth stays at two.
            ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->Store()->Id() == 103; }));
            EXPECT_EQ(page->Title(), QStringLiteral("Cedar"));
            EXPECT_EQ(page->StoreMap()->Pins().size(), 1u);
            EXPECT_EQ(navigation.Depth(), 2);
        } else {
            alerts.Cancel();
            ASSERT_TRUE(WaitUntil([&] { return navigation.Depth() == 1; }));
        }
        // Takes 103 out again, so that the second round also starts with a load that fails.
        store.StoreList->StoreList->removeLast();
        shown->App().SetMainPage(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
