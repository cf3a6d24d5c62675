/*
 * Drives the region, settings and information pages with taps and direct calls, and compares what
 * they show with their view models and with what the faked services recorded. The fixture
 * registers the view models and sets the region to sv-SE before a page is made, because the
 * expected rows and the choices that count as a change depend on that region. Tests that loop over
 * cases share one store, so they reset its records per case and end the case with Close. A test
 * that provokes a failure has to empty the recorded errors itself, since teardown fails on any
 * that remain.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QUrl>
#include <memory>
#include <stdexcept>

#include "app/pages/FeaturePage02.h"
#include "app/pages/FeaturePage21.h"
#include "app/pages/FeaturePage28.h"
#include "app/pages/PageFactory.h"
#include "app/pages/RegionSelectionPage.h"
#include "app/shell/CampaignBadgeSetting.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/FeaturePage21ViewModel.h"
#include "app/viewmodels/FeatureViewModel01.h"
#include "app/viewmodels/RegionSelectionViewModel.h"
#include "app/viewmodels/SettingRow.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/PageScreen.h"
#include "tests/support/RunSync.h"
#include "tests/support/StoreServices.h"
#include "tests/support/TestAlertPresenter.h"
#include "tests/support/WarningLog.h"
#include "toolkit/text/Culture.h"

namespace region_and_settings_pages_test {

using namespace brevinkart;
using testsupport::FindItem;
using testsupport::RunSync;
using testsupport::WaitUntil;

// The region, settings and information pages on their real view models, with the services
// faked; any QML warning fails a test.
class RegionAndSettingsPagesTest : public testsupport::EnglishTexts {
protected:
    // Runs after the members are built, so the screen already exists here but no page does. The
    // tests make their pages later, when the view models can be resolved from the store's
    // services.
    void SetUp() override {
        EnglishTexts::SetUp();
        store.Services.RegisterType<RegionSelectionViewModel>();
        store.Services.RegisterType<FeaturePage21ViewModel>();
        store.Services.RegisterType<FeatureViewModel01>();
        // The same object as the badges member, so a test can read through badges what the
        // settings page changed.
        store.Services.Register<CampaignBadgeSetting>(badges);
        // The region in use unless a test sets another. Choosing sv-SE is then no change, and the
        // settings page has two rows; with no region set it has one.
        store.Services.Location->SetRegion(toolkit::CultureFromName(QStringLiteral("sv-SE")));
    }
    // The screen is destroyed first, so that warnings given while the pages are torn down are
    // already in the log when it is read.
    void TearDown() override {
        shown.reset();
        EXPECT_EQ(warnings.Text().toStdString(), "");
        EXPECT_TRUE(store.Services.Analytics->Errors.isEmpty()) << "no failure on the way";
        EnglishTexts::TearDown();
    }

    // Shows a navigation page with an empty root and pushes the page on top of it, then runs the
    // pending events so that bindings and queued calls have settled. The pointer comes back with
    // its own type, which saves the caller a cast for pages it made with new.
    template <class P>
    P* Push(P* page) {
        toolkit::ui::NavigationPage& navigation = shown->Show(new toolkit::ui::ContentPage());
        RunSync(navigation.PushAsync(page, false));
        QCoreApplication::processEvents();
        return page;
    }
    // The cast is unchecked, so this may be called just for a page whose parent is a navigation
    // page, as it is after Push.
    toolkit::ui::NavigationPage& NavigationOf(toolkit::ui::Page& page) {
        return *static_cast<toolkit::ui::NavigationPage*>(page.ParentPage());
    }
    // Ends a case inside a loop. Deletions requested with deleteLater are delivered explicitly,
    // because processEvents does not carry them out when no event loop is running; otherwise pages
    // of one case could live on into the next.
    void Close() {
        shown->App().SetMainPage(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Gives the first entry with that culture name, or -1 when none has it. Some callers hand the
    // result straight to selectRegion and so rely on the culture being listed.
    static int IndexOf(const RegionSelectionViewModel& viewModel, const QString& culture) {
        for (int i = 0; i < viewModel.Entries().Count(); ++i)
            if (viewModel.Entries()[i].Culture == culture) return i;
        return -1;
    }

    // Declared first, so the log is in place before the store and the screen are built and
    // outlives both.
    testsupport::WarningLog warnings;
    testsupport::StoreServices store;
    // Has to stand after store, because its initializer reads store.Settings and members are built
    // in the order of declaration.
    std::shared_ptr<CampaignBadgeSetting> badges = std::make_shared<CampaignBadgeSetting>(store.Settings, true);
    std::unique_ptr<testsupport::PageScreen> shown = std::make_unique<testsupport::PageScreen>();
};

TEST_F(RegionAndSettingsPagesTest, TheRegionPageListsTheRegions) {
    // The factory is a temporary that is gone after this statement; the page it made lives on in
    // the navigation stack.
    auto* page = Push(PageFactory().CreateRegionSelectionPage().Page);
    auto* regions = static_cast<RegionSelectionPage*>(page);
    const auto& entries = regions->ViewModel()->Entries();
    // Stops the test on an empty list, because entries[0] is read below.
    ASSERT_GT(entries.Count(), 0);
    // The count property belongs to the QML list, so this compares what the view was given with
    // what the view model holds.
    EXPECT_EQ(regions->RegionList()->property("count").toInt(), entries.Count());
    QQuickItem* name = FindItem(regions->RegionList(), QStringLiteral("RegionName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), entries[0].Name);
    EXPECT_FALSE(FindItem(page, QStringLiteral("Heading"))->property("text").toString().isEmpty());
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(shown->Grab(QStringLiteral("store-pages-region-list"))));

    // Busy swaps the content for the indicator. The events are run before the check so that the
    // bindings have followed the flag, and the flag is taken back at the end so the page is not
    // torn down busy.
    regions->ViewModel()->SetIsBusy(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(FindItem(page, QStringLiteral("Content"))->isVisible());
    EXPECT_TRUE(FindItem(page, QStringLiteral("BusyIndicator"))->isVisible());
    shown->Grab(QStringLiteral("store-pages-region-busy"));
    regions->ViewModel()->SetIsBusy(false);
}

// Each case goes through the same steps: open the page, choose a region, answer the question if
// one is expected, then count the changes of language and the new root pages. An accepted da-DK
// gives one alert and one of each; cancelling gives the alert alone; sv-SE, being in use, and a
// choice while busy give nothing at all.
TEST_F(RegionAndSettingsPagesTest, ARegionIsChosenOnlyOnceConfirmed) {
    struct Case {
        const char* name;
        const char* culture;
        bool accept;
        bool busy;
        int expectedAlerts;
        int expectedChoices;
    };
    const Case cases[] = {
        {"another region, accepted", "da-DK", true, false, 1, 1},
        {"another region, cancelled", "da-DK", false, false, 1, 0},
        {"the region in use", "sv-SE", true, false, 0, 0},
        {"while busy", "da-DK", true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives the case, so its records are emptied here; without this the expected
        // count of 0 in the second case would meet the first case's accepted choice.
        store.Services.Pages->Requests.clear();
        store.Services.Localization->Languages.clear();
        store.Services.Localization->Current = QLocale(QStringLiteral("en_GB"));
        // A new presenter per case starts with no requests, so the count and Requests()[0] below
        // belong to this case.
        testsupport::TestAlertPresenter alerts;
        auto* page = static_cast<RegionSelectionPage*>(Push(PageFactory().CreateRegionSelectionPage().Page));
        RegionSelectionViewModel& viewModel = *page->ViewModel();
        const int index = IndexOf(viewModel, QString::fromLatin1(c.culture));
        ASSERT_GE(index, 0);
        // Set before the choice, as if other work were already running on the view model.
        viewModel.SetIsBusy(c.busy);

        page->selectRegion(index);
        QCoreApplication::processEvents();
        // An assertion that stops the test, since the next lines index the first request.
        ASSERT_EQ(static_cast<int>(alerts.Requests().size()), c.expectedAlerts);
        if (c.expectedAlerts) {
            EXPECT_EQ(alerts.Requests()[0].Title, StringResources::RegionChangeConfirmTitle());
            // Comparing with QString() accepts a null as well as an empty string, so this says
            // that the question has a title and no message.
            EXPECT_EQ(alerts.Requests()[0].Message, QString());
            EXPECT_EQ(alerts.Requests()[0].Accept, StringResources::AcceptButtonText());
            EXPECT_EQ(alerts.Requests()[0].Cancel, StringResources::CancelButtonText());
            EXPECT_FALSE(page->RegionList()->isEnabled()) << "disabled while the question is open";
            if (c.accept) {
                shown->Grab(QStringLiteral("store-pages-region-confirm"));
                alerts.Accept();
            } else {
                alerts.Cancel();
            }
        }
        // The answer is handled by the code that waited for it, so the events are run once more
        // before the results are counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(store.Services.Localization->Languages.size(), c.expectedChoices);
        EXPECT_EQ(store.Services.Pages->Operations().count(QStringLiteral("ShowNewRootPage")), c.expectedChoices);
        EXPECT_TRUE(page->RegionList()->isEnabled());
        EXPECT_EQ(viewModel.IsBusy(), c.busy) << "the page clears the flag it set, not another's";
        // With the selection back at -1 no row stays marked after an accepted, a cancelled or a
        // needless choice. The busy case is left out here.
        if (!c.busy) EXPECT_EQ(page->RegionList()->property("currentIndex").toInt(), -1);
        // In the busy case the test set the flag, so the test takes it back before the page is
        // closed.
        viewModel.SetIsBusy(false);
        Close();
    }
}

// The confirmation is answered in advance, so the alert the test waits for is the one about the
// failed refresh. Both runs begin with that failure: the first dismisses it and expects the old
// region and the same page, the second lets the load succeed and retries.
TEST_F(RegionAndSettingsPagesTest, AChoiceWhoseListsCannotBeRefreshedKeepsTheRegionAndOffersARetry) {
    for (const bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "retried" : "dismissed");
        // Set anew for each run. The flag is a stored exception, so the load fails the same way
        // until the pointer is cleared.
        store.StoreList->LoadFailure = std::make_exception_ptr(std::runtime_error("service stopped"));
        store.Services.Pages->Requests.clear();
        store.Services.Localization->Languages.clear();
        store.Services.Localization->Current = QLocale(QStringLiteral("en_GB"));
        testsupport::TestAlertPresenter alerts;
        // Accepts the confirmation as soon as it is shown. Without it the question would itself be
        // the one pending alert, and the wait below would end too early.
        alerts.QueueAnswer(toolkit::ui::AlertAnswer{true, {}, {}});
        auto* page = static_cast<RegionSelectionPage*>(Push(PageFactory().CreateRegionSelectionPage().Page));
        page->selectRegion(IndexOf(*page->ViewModel(), QStringLiteral("da-DK")));

        ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
        // Two requests have been made by now, the confirmation and the failure, so the last one is
        // the failure.
        const auto& failure = alerts.Requests().back();
        EXPECT_EQ(failure.Title, StringResources::ErrorAlertTitle());
        EXPECT_EQ(failure.Accept, StringResources::RetryButtonText());
        EXPECT_EQ(failure.Cancel, StringResources::ErrorDismissText());
        EXPECT_EQ(store.Services.Localization->CurrentCulture(), QLocale(QStringLiteral("en_GB")))
            << "the region in use is put back";
        EXPECT_TRUE(store.Services.Pages->Requests.isEmpty()) << "no new root page";

        if (retry) {
            // Cleared before the retry is accepted, because accepting starts the next load.
            store.StoreList->LoadFailure = nullptr;
            alerts.Accept();
            // The refresh takes an unknown number of event rounds, so the test waits for the root
            // page request instead of running the events once.
            ASSERT_TRUE(WaitUntil([&] { return !store.Services.Pages->Requests.isEmpty(); }));
            EXPECT_EQ(store.Services.Pages->Operations(), QStringList{QStringLiteral("ShowNewRootPage")});
            EXPECT_EQ(store.Services.Localization->CurrentCulture(), QLocale(QStringLiteral("da_DK")));
        } else {
            alerts.Cancel();
            QCoreApplication::processEvents();
            EXPECT_TRUE(store.Services.Pages->Requests.isEmpty());
            EXPECT_EQ(store.Services.Localization->CurrentCulture(), QLocale(QStringLiteral("en_GB")));
            EXPECT_EQ(NavigationOf(*page).CurrentPage(), page) << "the page stays for another choice";
        }
        // The failure was provoked, so its record is removed; TearDown would otherwise report it.
        store.Services.Analytics->Errors.clear();
        Close();
    }
}

// The modal page asks no question, so there is no alert to answer: the choice runs directly from
// selectRegion. A change of region closes the page, while the region in use or a busy view model
// leaves it open. One case also replaces the main page during the choice, which takes the
// navigation page away beneath the modal one.
TEST_F(RegionAndSettingsPagesTest, TheModalRegionPageClosesAfterAChoiceOfAnotherRegion) {
    struct Case {
        const char* name;
        const char* culture;
        bool busy;
        bool rebuildsMainPage;  // the new root page replaces the main page during the choice
        int expectedChoices;
        bool expectedOpen;
    };
    const Case cases[] = {
        {"the region in use", "sv-SE", false, false, 0, true},
        {"another region", "da-DK", false, false, 1, false},
        {"another region, main page rebuilt", "da-DK", false, true, 1, false},
        {"while busy", "da-DK", true, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.Services.Localization->Languages.clear();
        store.Services.Localization->Current = QLocale(QStringLiteral("en_GB"));
        auto factory = std::make_shared<PageFactory>();
        int rootPages = 0;
        // Counts the requests for a new root page and, in one case, replaces the main page at that
        // moment. Both captures are references, so the factory must not show a root page after
        // this case has ended.
        factory->SetRootPageShower([&] {
            ++rootPages;
            if (c.rebuildsMainPage) shown->App().SetMainPage(new toolkit::ui::ContentPage());
        });
        // Takes the place of the recording page factory, which is why root pages are counted here
        // through rootPages and not through Pages.
        store.Services.Register<IPageFactory>(factory);
        toolkit::ui::NavigationPage& navigation = shown->Show(new toolkit::ui::ContentPage());
        auto* page = static_cast<FeaturePage28*>(factory->CreateFeaturePage28().Page);
        RunSync(navigation.PushModalAsync(page, false));
        QCoreApplication::processEvents();
        // These turn null when the objects are deleted. The plain pointer and reference must not
        // be used after the choice until one of them has been asked.
        QPointer<FeaturePage28> alive(page);
        QPointer<toolkit::ui::NavigationPage> holder(&navigation);
        RegionSelectionViewModel& viewModel = *page->ViewModel();
        // Compares addresses, so the block runs for the first case alone; what it checks does not
        // depend on the choice.
        if (&c == &cases[0]) {
            // Nothing is chosen yet: the region of the device's own language is offered too.
            EXPECT_EQ(viewModel.Entries().Count(), RegionSelectionViewModel::AllRegions().size());
            EXPECT_GE(IndexOf(viewModel, QStringLiteral("en-GB")), 0);
            EXPECT_EQ(page->RegionList()->property("count").toInt(), viewModel.Entries().Count());
            EXPECT_FALSE(FindItem(page, QStringLiteral("Heading"))->property("text").toString().isEmpty());
            shown->Grab(QStringLiteral("store-pages-region-modal"));
        }
        viewModel.SetIsBusy(c.busy);

        page->selectRegion(IndexOf(viewModel, QString::fromLatin1(c.culture)));
        QCoreApplication::processEvents();
        EXPECT_EQ(store.Services.Localization->Languages.size(), c.expectedChoices);
        EXPECT_EQ(rootPages, c.expectedChoices);
        // When the main page was replaced, the old navigation page may be gone, so its modal stack
        // is not looked at.
        if (!c.rebuildsMainPage) {
            ASSERT_TRUE(holder);
            // The two flags are opposites: with expectedOpen true the stack must not be empty,
            // which holds at once for a page that stays; with false the wait lasts until the stack
            // is empty.
            EXPECT_TRUE(WaitUntil([&] { return navigation.ModalStack().isEmpty() != c.expectedOpen; }));
            // A page that closed may have been deleted by now, so the busy flag is looked at just
            // when it still exists.
            if (alive) {
                // The flag may still be set only if the case set it: busy after a case with busy
                // false means the choice left it on.
                EXPECT_FALSE(page->ViewModel()->IsBusy() && !c.busy);
                page->ViewModel()->SetIsBusy(false);
            }
        }
        Close();
    }
}

// The start page's region question: a choice whose lists cannot be refreshed keeps the page and
// the question, and says so; a retry that succeeds answers the question and rebuilds.
TEST_F(RegionAndSettingsPagesTest, AFailedChoiceOnTheModalRegionPageKeepsThePageAndTheQuestion) {
    store.StoreList->LoadFailure = std::make_exception_ptr(std::runtime_error("service stopped"));
    store.Services.Localization->Current = QLocale(QStringLiteral("en_GB"));
    // Opens the question that the choice is meant to answer. The assertion makes sure it is open,
    // or the last check of the flag would prove nothing.
    store.Services.Location->SetRegionFlag(true);
    ASSERT_TRUE(store.Services.Location->CanChooseRegion());
    testsupport::TestAlertPresenter alerts;
    toolkit::ui::NavigationPage& navigation = shown->Show(new toolkit::ui::ContentPage());
    auto* page = static_cast<FeaturePage28*>(PageFactory().CreateFeaturePage28().Page);
    RunSync(navigation.PushModalAsync(page, false));
    QCoreApplication::processEvents();

    page->selectRegion(IndexOf(*page->ViewModel(), QStringLiteral("da-DK")));
    // No answer was queued, because this page asks for no confirmation and the first alert is
    // already the failure.
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_EQ(alerts.Requests().back().Title, StringResources::ErrorAlertTitle());
    EXPECT_EQ(alerts.Requests().back().Accept, StringResources::RetryButtonText());
    EXPECT_EQ(store.Services.Localization->CurrentCulture(), QLocale(QStringLiteral("en_GB")));
    EXPECT_TRUE(store.Services.Pages->Requests.isEmpty()) << "no new root page";
    // Compares the whole stack, so neither a closed page nor a second modal page would pass.
    EXPECT_EQ(navigation.ModalStack(), QList<toolkit::ui::Page*>{page}) << "the page stays";
    EXPECT_TRUE(store.Services.Location->CanChooseRegion()) << "the question is still open";
    shown->Grab(QStringLiteral("store-pages-region-modal-failed"));

    // Has to come before the accept, which starts the load again.
    store.StoreList->LoadFailure = nullptr;
    alerts.Accept();
    ASSERT_TRUE(WaitUntil([&] { return !store.Services.Pages->Requests.isEmpty(); }));
    EXPECT_EQ(store.Services.Pages->Operations(), QStringList{QStringLiteral("ShowNewRootPage")});
    EXPECT_EQ(store.Services.Localization->CurrentCulture(), QLocale(QStringLiteral("da_DK")));
    EXPECT_FALSE(store.Services.Location->CanChooseRegion()) << "answered";
    // The provoked failure was recorded; it is removed for the check in TearDown.
    store.Services.Analytics->Errors.clear();
    Close();
}

// Changes the switch in two ways, by choosing its row and by clicking the switch itself, and
// counts the writes to its key after each. The count has to go 0, 1, 2: a change that is reported
// back from the switch and stored again would show as an extra write.
TEST_F(RegionAndSettingsPagesTest, SettingsRowsGoToTheViewModelAndTheSwitchChangesOnce) {
    auto* page = Push(new FeaturePage21());
    FeaturePage21ViewModel& viewModel = *page->ViewModel();
    ASSERT_EQ(viewModel.Rows().Count(), 2);
    EXPECT_EQ(page->Title(), StringResources::FeaturePage21Title());
    EXPECT_EQ(page->SettingsList()->property("count").toInt(), 2);
    // Adds each comparison as 0 or 1, so writes to other keys do not count.
    const auto writes = [&] {
        int count = 0;
        for (const auto& write : store.Settings->Writes) count += write.first == SettingsKeys::CampaignBadgeSwitchKey;
        return count;
    };
    EXPECT_EQ(writes(), 0) << "drawing the rows changes nothing";
    SettingRow* switchRow = viewModel.Rows()[1];
    ASSERT_EQ(switchRow->RowKind(), SettingRow::SwitchRow);
    // The later checks are relative to this value, so the test holds whether the switch starts on
    // or off.
    const bool before = switchRow->IsOn();
    shown->Grab(before ? QStringLiteral("store-pages-settings-switch-on")
                       : QStringLiteral("store-pages-settings-switch-off"));

    // A tap on the switch row flips the switch: one change.
    page->selectRow(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(switchRow->IsOn(), !before);
    EXPECT_EQ(writes(), 1);
    // Row and stored setting are separate, so the row's new state is compared with the setting
    // too.
    EXPECT_EQ(badges->GetSwitchValue().Value, !before);
    EXPECT_EQ(page->SettingsList()->property("currentIndex").toInt(), -1);
    EXPECT_TRUE(page->SettingsList()->isEnabled());
    shown->Grab(before ? QStringLiteral("store-pages-settings-switch-off")
                       : QStringLiteral("store-pages-settings-switch-on"));

    // The customer's own toggle of the switch: one change more.
    QList<QQuickItem*> switches;
    // Walks the visual tree to find the switches. It is a std::function because the lambda calls
    // itself. An item counts as visible just when its parents are too, so a switch hidden in
    // another row is left out.
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->objectName() == QStringLiteral("RowSwitch") && item->isVisible()) switches.append(item);
        for (QQuickItem* child : item->childItems()) collect(child);
    };
    collect(page->SettingsList());
    ASSERT_EQ(switches.size(), 1) << "only the switch row has a switch";
    QQuickItem* toggle = switches[0];
    // A real click at the centre of the switch, given in scene coordinates because the event goes
    // to the window. Unlike selectRow it passes through the input handling of both the switch and
    // the row.
    QTest::mouseClick(&shown->App().Window(), Qt::LeftButton, {},
                      toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
    QCoreApplication::processEvents();
    EXPECT_EQ(switchRow->IsOn(), before);
    // Two, not three: if the click had also chosen the row, the switch would have flipped back and
    // been written once more.
    EXPECT_EQ(writes(), 2);

    // The region row opens the region choice.
    page->selectRow(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(store.Services.Pages->Operations().contains(QStringLiteral("CreateRegionSelectionPage")));
    EXPECT_EQ(writes(), 2);
    // The page slides in; the test ends once it is there.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !viewModel.IsBusy(); }));
}

// An impatient double tap on the country row opens one region page, not two stacked.
TEST_F(RegionAndSettingsPagesTest, ADoubleTapOnTheCountryRowOpensOneRegionPage) {
    auto* page = Push(new FeaturePage21());
    FeaturePage21ViewModel& viewModel = *page->ViewModel();
    // No events run between the two calls, so the second arrives before the first has had a chance
    // to finish.
    page->selectRow(0);
    page->selectRow(0);
    const auto opened = [&] {
        return store.Services.Pages->Operations().count(QStringLiteral("CreateRegionSelectionPage"));
    };
    EXPECT_TRUE(testsupport::WaitUntil([&] { return opened() > 0 && !viewModel.IsBusy(); }));
    // One more round of events, so that a second opening still in the queue would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(opened(), 1);
}

TEST_F(RegionAndSettingsPagesTest, ASettingsTapWhileBusyIsIgnoredAndLeavesTheRowSelected) {
    auto* page = Push(new FeaturePage21());
    FeaturePage21ViewModel& viewModel = *page->ViewModel();
    const bool before = viewModel.Rows()[1]->IsOn();
    viewModel.SetIsBusy(true);
    page->selectRow(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(viewModel.Rows()[1]->IsOn(), before);
    // Unlike a handled tap, which sets the index back to -1, the ignored one leaves it on row 1.
    EXPECT_EQ(page->SettingsList()->property("currentIndex").toInt(), 1);
    EXPECT_TRUE(viewModel.IsBusy());
    viewModel.SetIsBusy(false);
}

TEST_F(RegionAndSettingsPagesTest, SettingsWithoutTheSwitchRow) {
    // Must come before the page is made, since its view model reads the region for its rows. With
    // no region the switch row is missing and one row is left.
    store.Services.Location->SetRegion(std::nullopt);
    auto* page = Push(new FeaturePage21());
    ASSERT_EQ(page->ViewModel()->Rows().Count(), 1);
    EXPECT_FALSE(page->showsSwitch(page->ViewModel()->Rows()[0]));
    // Called directly with the other row, as a reused list row might do; the row's kind has to
    // stop it.
    page->switchChanged(page->ViewModel()->Rows()[0], true);
    EXPECT_TRUE(store.Settings->Writes.isEmpty()) << "a row of another kind hands no switch change on";
    shown->Grab(QStringLiteral("store-pages-settings-no-switch"));
}

TEST_F(RegionAndSettingsPagesTest, TheInformationPageShowsOneCurrentInformationRow) {
    auto* page = Push(new FeaturePage02());
    const FeatureViewModel01& viewModel = *page->ViewModel();
    EXPECT_EQ(page->Title(), StringResources::FeaturePage02Title());
    ASSERT_EQ(viewModel.ContactItems().Count(), 1) << "construction and the first appearance: one row";
    // A copy, because the row is replaced at later appearances and the old text is needed for the
    // comparison.
    const QString swedish = viewModel.ContactItems()[0].Value;
    EXPECT_EQ(viewModel.ContactItems()[0].Key, StringResources::InfoThirdLabel());

    // Changed while the page is already showing, so the new value can come in just through a later
    // appearance.
    store.Services.Location->SetRegion(toolkit::CultureFromName(QStringLiteral("sv-FI")));
    // The first appearance happened in Push; these are the second and third. If rows were added
    // instead of replaced, there would be three of them at the end.
    for (int showing = 2; showing <= 3; ++showing) {
        page->SendDisappearing();
        page->SendAppearing();
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(viewModel.ContactItems().Count(), 1);
    EXPECT_NE(viewModel.ContactItems()[0].Value, swedish) << "the value as of the last appearance";
    QQuickItem* rows = FindItem(page, QStringLiteral("InfoList"));
    ASSERT_NE(rows, nullptr);
    // Searches inside the list, so that an item of the same name elsewhere on the page cannot
    // match.
    EXPECT_EQ(FindItem(rows, QStringLiteral("Value"))->property("text").toString(), viewModel.ContactItems()[0].Value);
    EXPECT_EQ(FindItem(page, QStringLiteral("ApplicationName"))->property("text").toString(),
              StringResources::ApplicationNameText());
    shown->Grab(QStringLiteral("store-pages-information"));
}

TEST_F(RegionAndSettingsPagesTest, InformationTapsRunTheirActionsOnce) {
    auto* page = Push(new FeaturePage02());
    toolkit::ui::Application& application = shown->App();
    // Takes a point in the item's own coordinates, turns it into a window point and runs the
    // events, so that the action is done when it returns.
    const auto tapAt = [&](QQuickItem* item, QPointF at) {
        const QPoint point = item->mapToScene(at).toPoint();
        QTest::mouseClick(&application.Window(), Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
    };
    QQuickItem* link = FindItem(page, QStringLiteral("LinkBlock"));
    ASSERT_NE(link, nullptr);
    tapAt(link, QPointF(link->width() - 4, 4));  // the block's top padding, away from its text
    ASSERT_EQ(store.Services.Uris->Uris.size(), 1);
    EXPECT_EQ(store.Services.Uris->Uris[0], QUrl(StringResources::InfoLinkAddress()));

    auto dialer = std::make_shared<testsupport::RecordingPhoneDialer>();
    // Installed before the taps on labels and values, so that calls to the dialer are recorded
    // from here on.
    store.Services.Location->SetCurrent(dialer);
    for (const char* name : {"FirstLabel", "SecondLabel"}) {
        QQuickItem* label = FindItem(page, QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        tapAt(label, QPointF(4, label->height() / 2));
    }
    // Still the one address from the link above; the labels beside the values added none.
    EXPECT_EQ(store.Services.Uris->Uris.size(), 1) << "a label runs nothing";
    EXPECT_TRUE(dialer->Numbers.isEmpty());

    QQuickItem* first = FindItem(page, QStringLiteral("FirstValue"));
    tapAt(first, QPointF(first->width() / 2, first->height() / 2));
    EXPECT_EQ(dialer->Numbers, QStringList{StringResources::ContactPhoneText()});
    QQuickItem* second = FindItem(page, QStringLiteral("SecondValue"));
    tapAt(second, QPointF(second->width() / 2, second->height() / 2));
    // The first value went to the dialer, so the second entry comes from the second value. The
    // size is asserted before index 1 is read.
    ASSERT_EQ(store.Services.Uris->Uris.size(), 2);
    EXPECT_EQ(store.Services.Uris->Uris[1].scheme(), QStringLiteral("mailto"));
}

}  // namespace region_and_settings_pages_test
