/*
 * Runs the store list page through its three segments, by name, nearest and map, with the four
 * stores and the switchable geolocator of StorePagesFixture. The geolocator and the list's failing
 * reads are set before the page is made, because the page picks its first mode and loads its rows
 * while it is constructed. After that the tests choose segments, tap rows and pins or answer
 * alerts, and look at the visible area, the pins, the navigation depth and the recorded page
 * requests. Work that ends later is awaited with WaitUntil before it is checked.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <memory>

#include "app/controls/StoreList.h"
#include "app/pages/StoreListPage.h"
#include "app/pages/StoreMapCentering.h"
#include "app/shell/StoreItem.h"
#include "app/shell/StringResources.h"
#include "tests/pages/StorePagesFixture.h"
#include "tests/support/WarningLog.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/map/MapView.h"
#include "toolkit/ui/map/Pin.h"

namespace {

using namespace brevinkart;
using storepages::MenuGestureLog;
using testsupport::RunSync;
using testsupport::WaitUntil;

class StoreListPageTest : public storepages::StorePagesFixture {
protected:
    // Gives the first pin whose label matches, or null if none does. The map keeps ownership, so
    // the pointer is good only while the map holds that pin.
    static toolkit::ui::Pin* PinLabelled(toolkit::ui::MapView& map, const QString& label) {
        for (const auto& pin : map.Pins())
            if (pin->Label() == label) return pin.get();
        return nullptr;
    }
    // Store ids of the details pages asked for, as text and in order. Repeats are kept, so a
    // second tap that got through shows up as an extra entry.
    QStringList DetailsRequests() const {
        QStringList ids;
        for (const auto& request : store.Services.Pages->Requests)
            if (request.Operation == QLatin1String("CreateStoreDetailsPage"))
                ids.append(request.Arguments.value(0).toString());
        return ids;
    }
};

TEST_F(StoreListPageTest, TheViewTreeShowsTheRowsAndTheBarShowsTheSegmentControl) {
    testsupport::WarningLog warnings;
    // Without geolocation the page starts by name, which makes the expected row order
    // alphabetical.
    geolocator->Enabled = false;
    StoreListPage* page = Show(new StoreListPage());
    // Draws a frame before the rows are read: ShownStoreNames sees just those rows the list view
    // has already created.
    harness.Grab();

    EXPECT_EQ(ShownStoreNames(&page->StoresList()),
              (QStringList{"Alder", "Birch", "Cedar", "Driftwood"}));
    EXPECT_TRUE(page->IsListShown());
    EXPECT_FALSE(page->IsMapShown());
    EXPECT_FALSE(page->IsNoticeShown());

    QQuickItem* slot = Find(navigation.get(), "titleSlot");
    ASSERT_TRUE(slot);
    EXPECT_EQ(page->TitleItem()->parentItem(), slot) << "the segments stand in the bar";
    EXPECT_FALSE(Find(navigation.get(), "titleLabel")->isVisible()) << "in place of the title";
    EXPECT_EQ(page->Segments().Titles(), (QStringList{StringResources::StoreSegmentTitle0(),
                                                      StringResources::StoreSegmentTitle1(),
                                                      StringResources::StoreSegmentTitle2()}));
    EXPECT_TRUE(Find(slot, "segment2"));
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(harness.Grab()));
    EXPECT_EQ(warnings.Text(), "");
}

// The two zero cases show that two rules apply. A position counts as missing when both coordinates
// are zero, so {0.0, 15.0} still starts with the nearest stores; the map, however, falls back to
// its default centre as soon as one coordinate is zero.
TEST_F(StoreListPageTest, TheFirstModeFollowsGeolocationAndTheStoredPosition) {
    const toolkit::ui::Position stored{60.1, 15.0};
    const struct {
        const char* name;
        bool geolocation;
        GeoCoordinate position;
        bool nearest;
        toolkit::ui::Position mapCentre;
    } cases[] = {
        {"geolocation and a position", true, {60.1, 15.0}, true, stored},
        {"geolocation off", false, {60.1, 15.0}, false, stored},
        {"no position", true, {0.0, 0.0}, false, DefaultMapCenter()},
        {"latitude zero", true, {0.0, 15.0}, true, DefaultMapCenter()},
        {"longitude zero", true, {60.1, 0.0}, true, DefaultMapCenter()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        geolocator->Enabled = c.geolocation;
        location->SetPosition(c.position);
        // Built on the stack without navigation or window, as the first mode and the rows are
        // ready once the constructor returns. Geolocator and location therefore have to be set
        // above it.
        StoreListPage page;

        EXPECT_EQ(page.IsPositionAvailable(), c.nearest);
        EXPECT_EQ(page.Segments().SelectedIndex(), c.nearest ? StoreModeSegments::Nearest : StoreModeSegments::ByName);
        auto& rows = *page.ViewModel()->Stores();
        ASSERT_EQ(rows.Count(), 4);
        EXPECT_EQ(rows[0]->Flag1(), c.nearest) << "rows sorted nearest first show their distance";
        // The first name is fixed only when sorting by name. By distance it depends on the case:
        // from 60.1, 15.0 Cedar at 60.11 is closest, while from latitude 0 Birch at 55.60 is.
        if (!c.nearest) {
            EXPECT_EQ(rows[0]->Name(), "Alder");
        }

        page.Segments().Choose(StoreModeSegments::Map);
        const toolkit::ui::Position centre = page.StoreMap().VisibleRegion().Center();
        EXPECT_NEAR(centre.Latitude, c.mapCentre.Latitude, 1e-6);
        EXPECT_NEAR(centre.Longitude, c.mapCentre.Longitude, 1e-6);
        // Holds in all cases, with geolocation off too.
        EXPECT_TRUE(page.StoreMap().IsShowingUser());
    }
}

// The steps run in order on one page, so each starts from the segment the one before it left.
// Nearest comes up twice to show that geolocation is looked at when the segment is chosen: off
// gives the notice, on gives the list.
TEST_F(StoreListPageTest, EachModeShowsItsAreaAndTheMenuSwipeIsBlockedOnlyOverTheMap) {
    geolocator->Enabled = false;
    StoreListPage* page = Show(new StoreListPage());
    // Made after Show, so flags sent while the page first appeared are not in the log.
    MenuGestureLog gestures;
    const struct {
        int segment;
        bool geolocation;
        bool list, map, notice;
        bool menuSwipe;
    } steps[] = {
        {StoreModeSegments::Map, false, false, true, false, false},
        {StoreModeSegments::Nearest, false, false, false, true, true},  // no position: the notice
        {StoreModeSegments::ByName, false, true, false, false, true},
        {StoreModeSegments::Nearest, true, true, false, false, true},  // switched on meanwhile
        {StoreModeSegments::Map, true, false, true, false, false},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        geolocator->Enabled = s.geolocation;
        page->Segments().Choose(s.segment);
        EXPECT_EQ(page->IsListShown(), s.list);
        EXPECT_EQ(page->IsMapShown(), s.map);
        EXPECT_EQ(page->IsNoticeShown(), s.notice);
        if (s.notice) {
            QQuickItem* title = Find(&page->PositionNotice(), "noticeTitle");
            QQuickItem* text = Find(&page->PositionNotice(), "noticeText");
            ASSERT_TRUE(title && text);
            EXPECT_TRUE(title->isVisible() && text->isVisible());
            EXPECT_EQ(title->property("text").toString(), StringResources::PositionNoticeTitle());
            EXPECT_EQ(text->property("text").toString(), StringResources::PositionNoticeText());
        }
        ASSERT_FALSE(gestures.Flags.isEmpty());
        EXPECT_EQ(gestures.Flags.last(), s.menuSwipe);
        // Also true in the step with the notice: the rows are sorted by distance although the list
        // is hidden.
        if (s.segment == StoreModeSegments::Nearest) {
            EXPECT_TRUE((*page->ViewModel()->Stores())[0]->Flag1()) << "the rows behind are nearest first";
        }
    }

    // Leaving with the map shown lets the menu swipe again; coming back blocks it.
    navigation->SendDisappearing();
    navigation->SendAppearing();
    // The first five flags belong to the five steps, with true repeated for the three without a
    // map, so a flag is sent even if it equals the last one. The final true and false come from
    // leaving and returning.
    EXPECT_EQ(gestures.Flags, (QList<bool>{false, true, true, true, false, true, false}));
    page->Segments().Choose(StoreModeSegments::ByName);
    EXPECT_EQ(gestures.Flags.last(), true);
}

// By name is already selected because geolocation is off, and 7 lies outside the three segments.
// Neither may send a menu flag, run a sort or move the selection.
TEST_F(StoreListPageTest, ChoosingTheSelectedSegmentDoesNothing) {
    geolocator->Enabled = false;
    StoreListPage* page = Show(new StoreListPage());
    MenuGestureLog gestures;
    // Counted after Show, so the events of the first load do not matter.
    const auto events = store.Services.Log->Events.size();

    page->Segments().Choose(StoreModeSegments::ByName);
    page->Segments().Choose(7);

    EXPECT_TRUE(gestures.Flags.isEmpty());
    EXPECT_EQ(store.Services.Log->Events.size(), events) << "no sort ran";
    EXPECT_EQ(page->Segments().SelectedIndex(), StoreModeSegments::ByName);
}

TEST_F(StoreListPageTest, ADoubleTapOnARowOrAPinOpensOneStorePage) {
    geolocator->Enabled = false;
    StoreListPage* page = Show(new StoreListPage());

    // Sorted by name, row 0 is Alder with id 12 and row 1 is Birch with id 11. If the second tap
    // were let through, "11" would follow in the requests.
    page->StoresList().rowTapped(0);
    page->StoresList().rowTapped(1);  // while the first push runs
    // Waits for the busy flag as well as the depth, since the page takes new taps again only once
    // both have settled.
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 2 && !page->ViewModel()->IsBusy(); }));
    EXPECT_EQ(DetailsRequests(), QStringList{"12"});
    EXPECT_TRUE(page->StoresList().isEnabled());
    EXPECT_FALSE(page->ViewModel()->IsBusy());
    // Back to the list page, so that the pins are tried from depth one again.
    RunSync(navigation->PopAsync(false));

    page->Segments().Choose(StoreModeSegments::Map);
    // Driftwood has no position, which leaves three pins for four stores.
    ASSERT_EQ(page->StoreMap().Pins().size(), 3u) << "one pin per store with a position";
    toolkit::ui::Pin* cedar = PinLabelled(page->StoreMap(), "Cedar");
    ASSERT_TRUE(cedar);
    EXPECT_EQ(cedar->Address(), "Town 13");
    cedar->SendClicked();
    cedar->SendClicked();
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 2 && !page->ViewModel()->IsBusy(); }));
    // The record runs on from the row taps: one new entry for two clicks on Cedar.
    EXPECT_EQ(DetailsRequests(), (QStringList{"12", "13"}));
    EXPECT_TRUE(page->StoreMap().isEnabled());
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(StoreListPageTest, AFailedPushLeavesTheListUsable) {
    geolocator->Enabled = false;
    auto* page = new StoreListPage();  // in no navigation yet: the push fails
    QPointer<StoreListPage> guard(page);

    page->StoresList().rowTapped(0);
    // The failure of the push surfaces in the fixture's handler for unhandled errors, not at the
    // tap.
    ASSERT_TRUE(WaitUntil([&] { return !unhandled.empty(); }));
    EXPECT_TRUE(page->StoresList().isEnabled());
    EXPECT_FALSE(page->ViewModel()->IsBusy());

    Show(page);
    page->StoresList().rowTapped(0);
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 2 && !page->ViewModel()->IsBusy(); }));
    // Two entries for one opened page: the failed tap had already asked for its details page
    // before the push went wrong.
    EXPECT_EQ(DetailsRequests(), (QStringList{"12", "12"}));
}

TEST_F(StoreListPageTest, RetryAfterAFailedFirstLoadBringsTheRowsAndThePins) {
    geolocator->Enabled = false;
    // Just one read fails, so the retry further down succeeds. It must be set before the page is
    // made, as that is when the list is read.
    list->FailingReads = 1;
    StoreListPage* page = Show(new StoreListPage());
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    const auto& alert = alerts.Requests().back();
    EXPECT_EQ(alert.Title, StringResources::ErrorAlertTitle());
    EXPECT_EQ(alert.Accept, StringResources::RetryButtonText());
    EXPECT_EQ(alert.Cancel, StringResources::ErrorDismissText());
    EXPECT_TRUE(page->StoreMap().Pins().empty());

    alerts.Accept();
    ASSERT_TRUE(WaitUntil([&] { return page->StoreMap().Pins().size() == 3u; }));
    EXPECT_EQ(page->ViewModel()->Stores()->Count(), 4);

    // Another completed load adds no second set.
    page->ViewModel()->SetIsLoaded(false);
    // With the loaded flag cleared the load runs through once more. The event loop is spun
    // afterwards so that pins added late would be counted too.
    RunSync(page->ViewModel()->LoadAsync(StoreListViewModel::ByName));
    testsupport::SpinEventLoop();
    EXPECT_EQ(page->StoreMap().Pins().size(), 3u);
}

TEST_F(StoreListPageTest, DismissingTheErrorGoesBackToTheRootPage) {
    geolocator->Enabled = false;
    list->FailingReads = 1;
    // A root page lies underneath, so dismissing the alert has somewhere to go: the depth falls
    // from two to one.
    Show(new toolkit::ui::ContentPage());
    RunSync(navigation->PushAsync(new StoreListPage(), false));
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));

    alerts.Cancel();
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 1; }));
}

}  // namespace
