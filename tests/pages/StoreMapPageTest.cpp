/*
 * Checks the store map page on its own and as the second tab of FeaturePage27. Pins come from the
 * loaded stores, the first region from the device's position, and StoreMapPage::Current names the
 * page on screen from its appearing until it disappears or is destroyed. Most tests show the page
 * through the fixture, wait for the load or the centring to end, and then act on pins, segments or
 * navigation. Because Current is shared by all map pages, a page should be gone before the next
 * one is shown.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <memory>
#include <optional>

#include "app/pages/FeaturePage27.h"
#include "app/pages/StoreMapCentering.h"
#include "app/pages/StoreMapPage.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "core/entities/FlagValue.h"
#include "tests/pages/StorePagesFixture.h"
#include "tests/support/WarningLog.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/map/MapView.h"
#include "toolkit/ui/map/Pin.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;
using testsupport::WaitUntil;

class StoreMapPageTest : public storepages::StorePagesFixture {
protected:
    // A plain count is enough here, since the map tests do not care which store was opened.
    int DetailsRequests() const {
        int count = 0;
        for (const auto& request : store.Services.Pages->Requests)
            if (request.Operation == QLatin1String("CreateStoreDetailsPage")) ++count;
        return count;
    }
};

TEST_F(StoreMapPageTest, TheMapShowsAPinPerStoreOnceTheStoresAreThere) {
    testsupport::WarningLog warnings;
    list->FailingReads = 1;
    StoreMapPage* page = Show(new StoreMapPage());
    // Emptied so that the last check of the test speaks for the reloads alone.
    unhandled.clear();  // the failed first load
    EXPECT_FALSE(page->StoreMap().isVisible()) << "no stores, no map";
    EXPECT_TRUE(page->StoreMap().Pins().empty());

    // No wait follows, so the command has to have loaded the stores and set the pins by the time
    // it returns.
    page->ViewModel()->ReloadCommand()->Execute({});
    EXPECT_TRUE(page->StoreMap().isVisible());
    ASSERT_EQ(page->StoreMap().Pins().size(), 3u) << "one pin per store with a position";
    EXPECT_EQ(page->Segments().SelectedIndex(), StoreModeSegments::Map);
    EXPECT_EQ(page->TitleItem()->parentItem(), Find(navigation.get(), "titleSlot"));

    // A second load adds no pins.
    page->ViewModel()->ReloadCommand()->Execute({});
    EXPECT_EQ(page->StoreMap().Pins().size(), 3u);
    EXPECT_TRUE(page->StoreMap().isVisible());
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(harness.Grab()));
    EXPECT_EQ(warnings.Text(), "");
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(StoreMapPageTest, TheStoredSettingDecidesWhetherTheUserIsShown) {
    const struct {
        const char* name;
        std::optional<bool> stored;
        bool shown;
    } cases[] = {{"nothing stored", std::nullopt, true}, {"stored off", false, false}, {"stored on", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tests whether a value is stored, not whether it is true: "stored off" holds false and
        // still takes this branch. With nothing stored the key is removed, so the cases do not
        // depend on their order.
        if (c.stored)
            store.Settings->SetValue(SettingsKeys::ShowUserLocationKey, FlagValue(*c.stored));
        else if (store.Settings->Exists(SettingsKeys::ShowUserLocationKey))
            store.Settings->RemoveValue(SettingsKeys::ShowUserLocationKey);
        // The setting is written first, since the page reads it when it comes up.
        StoreMapPage* page = Show(new StoreMapPage());
        ASSERT_TRUE(WaitUntil([&] { return page->IsCentered(); }));
        EXPECT_EQ(page->StoreMap().IsShowingUser(), c.shown);
        EXPECT_EQ(page->StoreMap().UserPosition(), (toolkit::ui::Position{60.1, 15.0}));
        EXPECT_EQ(StoreMapPage::Current(), page);

        navigation->SendDisappearing();
        // Leaving the screen turns off the user's position even when the setting is on.
        EXPECT_FALSE(page->StoreMap().IsShowingUser());
        EXPECT_EQ(StoreMapPage::Current(), nullptr);
        // Destroys the old navigation now. Otherwise the next page would be constructed while the
        // old one is still alive, as Show replaces it only afterwards.
        navigation.reset();
    }
}

TEST_F(StoreMapPageTest, ALaterAppearanceKeepsTheRegionTheUserMovedTo) {
    StoreMapPage* page = Show(new StoreMapPage());
    // The first centring must be over before the map is moved, or it could land later and
    // overwrite the move.
    ASSERT_TRUE(WaitUntil([&] { return page->IsCentered(); }));
    const auto first = page->StoreMap().VisibleRegion().Center();
    EXPECT_NEAR(first.Latitude, 60.1, 1e-6);
    EXPECT_NEAR(first.Longitude, 15.0, 1e-6);

    const toolkit::ui::Position moved{59.3, 18.1};
    page->StoreMap().MoveToRegion(
        toolkit::ui::MapSpan::FromCenterAndRadius(moved, toolkit::ui::Distance::FromKilometers(5)));
    // Covering the page and uncovering it gives it a second appearance. Spinning the event loop
    // then leaves time for a wrong second centring, which would bring latitude 59.3 back to 60.1.
    RunSync(navigation->PushAsync(new toolkit::ui::ContentPage(), false));
    RunSync(navigation->PopAsync(false));
    testsupport::SpinEventLoop();

    const auto after = page->StoreMap().VisibleRegion().Center();
    EXPECT_NEAR(after.Latitude, moved.Latitude, 1e-6);
    EXPECT_NEAR(after.Longitude, moved.Longitude, 1e-6);
    EXPECT_EQ(StoreMapPage::Current(), page) << "set again by the second appearance";
}

TEST_F(StoreMapPageTest, APageDestroyedWhileOnScreenIsNoLongerCurrent) {
    QPointer<StoreMapPage> page = new StoreMapPage();
    page->SendAppearing();
    ASSERT_EQ(StoreMapPage::Current(), page.data());

    // Deleted without a disappearing first, so the destructor itself has to clear Current. The
    // QPointer turns null by itself.
    delete page.data();
    EXPECT_EQ(StoreMapPage::Current(), nullptr) << "the application's sleep finds no page to touch";
}

TEST_F(StoreMapPageTest, EitherListSegmentOpensANewStoreTabPage) {
    StoreMapPage* page = Show(new StoreMapPage());
    // Checks the type as well as the depth, because a details page on top would also make two.
    auto topIsTabs = [&] {
        return navigation->Depth() == 2 && qobject_cast<FeaturePage27*>(navigation->CurrentPage()) != nullptr;
    };

    page->Segments().Choose(StoreModeSegments::ByName);
    ASSERT_TRUE(WaitUntil(topIsTabs));
    RunSync(navigation->PopAsync(false));

    page->Segments().Choose(StoreModeSegments::ByName);  // still selected: nothing
    // There is nothing to wait for when nothing should happen, so the loop is spun to give a wrong
    // push its chance before the depth is read.
    testsupport::SpinEventLoop();
    EXPECT_EQ(navigation->Depth(), 1);

    page->Segments().Choose(StoreModeSegments::Nearest);
    ASSERT_TRUE(WaitUntil(topIsTabs));
    RunSync(navigation->PopAsync(false));

    // Returning to the map segment opens no page, as the map is already here.
    page->Segments().Choose(StoreModeSegments::Map);
    testsupport::SpinEventLoop();
    EXPECT_EQ(navigation->Depth(), 1);
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(StoreMapPageTest, ADoubleTapOnAPinOpensOneStorePage) {
    StoreMapPage* page = Show(new StoreMapPage());
    ASSERT_FALSE(page->StoreMap().Pins().empty());
    toolkit::ui::Pin* pin = page->StoreMap().Pins().front().get();

    // The second click comes while the first push is still running and must be dropped: one
    // request, not two.
    pin->SendClicked();
    pin->SendClicked();
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 2 && !page->ViewModel()->IsBusy(); }));
    EXPECT_EQ(DetailsRequests(), 1);
    EXPECT_TRUE(page->StoreMap().isEnabled());
}

TEST_F(StoreMapPageTest, AFailureOffersARetryOrGoesBack) {
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "dismiss");
        // Set in each round, because the failed load of the round before has used it up.
        list->FailingReads = 1;
        Show(new toolkit::ui::ContentPage());
        auto* page = new StoreMapPage();
        RunSync(navigation->PushAsync(page, false));
        // The failed first load is the view model's error: the page offers a retry, and nothing
        // goes unhandled.
        ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
        EXPECT_EQ(alerts.Requests().back().Message, StringResources::ErrorMessageText());
        EXPECT_TRUE(unhandled.empty());

        if (retry) {
            // The retry finds no failing reads left, so the pins appear on the same page.
            alerts.Accept();
            ASSERT_TRUE(WaitUntil([&] { return page->StoreMap().Pins().size() == 3u; }));
            EXPECT_TRUE(page->StoreMap().isVisible());
        } else {
            alerts.Cancel();
            ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 1; }));
        }
        // Takes the pages down and carries out their deferred deletes, so the next round starts
        // without a map page from this one.
        navigation.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The list tab is asked for through the page service, which is faked here and records a single
// request with argument 1. The map tab is a real StoreMapPage that never goes through that
// service.
TEST_F(StoreMapPageTest, TheStoreTabsHoldTheStoreListThenTheMapAndShowTheCurrentTabsSegments) {
    FeaturePage27* tabs = Show(new FeaturePage27());
    ASSERT_EQ(tabs->Count(), 2);
    const auto children = tabs->Children();
    EXPECT_EQ(children[0]->Title(), StringResources::FeaturePage27TabTitleA());
    EXPECT_EQ(children[1]->Title(), StringResources::FeaturePage27TabTitleB());
    EXPECT_TRUE(qobject_cast<StoreMapPage*>(children[1]));
    EXPECT_EQ(store.Services.Pages->Operations(), QStringList{"CreatePageOfKindAsync"});
    EXPECT_EQ(store.Services.Pages->Requests.front().Arguments, QVariantList{1});
    EXPECT_EQ(tabs->CurrentPage(), children[0]);

    // The bar's title item follows the current tab: the map's segments move into the slot, and the
    // first tab takes them away again.
    tabs->SetCurrentIndex(1);
    EXPECT_EQ(tabs->TitleItem(), children[1]->TitleItem());
    EXPECT_EQ(children[1]->TitleItem()->parentItem(), Find(navigation.get(), "titleSlot"));
    tabs->SetCurrentIndex(0);
    EXPECT_EQ(tabs->TitleItem(), nullptr) << "the stand-in list page has no segments";
}

}  // namespace
