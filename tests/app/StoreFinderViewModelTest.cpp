/*
 * Drives the store finder's model through its commands, a broadcast scan message and position
 * changes, and checks what reaches the recording services: page requests, pushes, saved settings,
 * log events and reported errors. Most tests follow one path: arrange the store list or position,
 * load, run a command, then read the records. The model ignores positions until its first load and
 * shares one busy flag between its commands. Several tests hold an operation half way or destroy
 * the model early, to show that late results and messages leave a finder that is gone alone.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <memory>
#include <stdexcept>

#include "app/shell/AppConstants.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/INavigationWrapper.h"
#include "app/viewmodels/StoreDistanceDisplay.h"
#include "app/viewmodels/StoreFinderViewModel.h"
#include "app/viewmodels/StoreListViewModel.h"
#include "core/entities/NumberValue.h"
#include "core/entities/SearchRequest.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/RecordingNavigationWrapper.h"
#include "tests/support/RunSync.h"
#include "tests/support/StoreServices.h"
#include "toolkit/messaging/MessagingCenter.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;

// Without a position the store's pointer stays null, which is how the tests get a store that has
// no route. The phone number carries spaces and a hyphen on purpose for the call test.
std::shared_ptr<Store> MakeStore(int id, const QString& name, std::optional<GeoCoordinate> position = std::nullopt,
                                 double distance = 0) {
    auto store = std::make_shared<Store>();
    store->Id = id;
    store->Name = name;
    store->Phone = QStringLiteral(" 010-107 40 ");
    if (position) store->Position = std::make_shared<GeoCoordinate>(*position);
    store->Distance = distance;
    return store;
}

class StoreFinderViewModelTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        viewModel = std::make_unique<StoreFinderViewModel>();
        // Set by hand here, as the page that would supply it does not exist in these tests.
        viewModel->SetNavigation(navigation);
    }
    void TearDown() override {
        // The model goes first, while the services it listens to and the English texts are still
        // there.
        viewModel.reset();
        EnglishTexts::TearDown();
    }

    // Picks the search pages out of all recorded page requests, so other pages do not disturb the
    // counts. The search itself is the first argument.
    QList<SearchRequest> SearchRequests() const {
        QList<SearchRequest> requests;
        for (const auto& request : store.Services.Pages->Requests)
            if (request.Operation == QStringLiteral("CreateProductSearchPage"))
                requests.append(request.Arguments.at(0).value<SearchRequest>());
        return requests;
    }

    // Declared before the model, so it is destroyed after it.
    testsupport::StoreServices store;
    std::shared_ptr<testsupport::RecordingNavigationWrapper> navigation =
        std::make_shared<testsupport::RecordingNavigationWrapper>();
    std::unique_ptr<StoreFinderViewModel> viewModel;
};

// Both store screens show a distance the same way: a whole number, halves to
// even, in miles where the region uses them.
TEST_F(StoreFinderViewModelTest, DistanceDisplayOfTheFinderAndTheStoreList) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. In the miles region 10 km is
    // about 6.2 miles and shows as 6. Without a store the number is 0, still with the region's
    // unit.
    struct Case {
        const char* name;
        std::optional<double> kilometres;  // nullopt: no store at all
        const char* region;
        int shown;
        bool miles;
    } cases[] = {
        {"2.5 km rounds down to even", 2.5, "sv_SE", 2, false},
        {"3.5 km rounds up to even", 3.5, "sv_SE", 4, false},
        {"10 km in a miles region", 10.0, "en_GB", 6, true},
        {"no nearest store", std::nullopt, "sv_SE", 0, false},
        {"no nearest store in a miles region", std::nullopt, "en_GB", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.Services.Location->SetRegion(QLocale(QString::fromLatin1(c.region)));
        // A list that is there but empty, so the cases without a store also load successfully.
        store.StoreList->StoreList = QList<std::shared_ptr<Store>>();
        if (c.kilometres) store.StoreList->StoreList->append(MakeStore(7, QStringLiteral("A"), {}, *c.kilometres));
        // Miles are labelled as miles: a converted number with the kilometre unit would be wrong.
        const QString unit = c.miles ? StringResources::DistanceUnitMilesText() : StringResources::DistanceUnitText();
        // If both units had the same text, the comparison below could not tell miles from
        // kilometres.
        ASSERT_NE(StringResources::DistanceUnitMilesText(), StringResources::DistanceUnitText());
        const QString expected = QString::number(c.shown) + QStringLiteral(" ") + unit;

        ASSERT_TRUE(RunSync(viewModel->LoadAsync()));
        EXPECT_EQ(viewModel->GetDistanceForDisplay(), c.shown);
        EXPECT_EQ(viewModel->DistanceText(), expected);

        // The store list has no row to compare when there is no store.
        if (!c.kilometres) continue;
        // A second model on the same services, so both screens work from the same distance and
        // region.
        StoreListViewModel list;
        RunSync(list.ShowStoresAsync(StoreListViewModel::ByDistance));
        ASSERT_EQ(list.Stores()->Count(), 1);
        EXPECT_EQ(list.Stores()->At(0)->DistanceText(), expected);
        EXPECT_EQ(list.Stores()->At(0)->Distance(), c.shown);
    }
}

TEST_F(StoreFinderViewModelTest, SearchTrimsTheTextAndRefusesShortOnes) {
    QSignalSpy tooShort(viewModel.get(), &StoreFinderViewModel::SearchTextTooShort);

    // Six characters as typed but two after trimming, so the limit applies to the trimmed text.
    // Nothing is requested, and the page learns of it through the signal.
    viewModel->SetSearchText(QStringLiteral("  ab  "));
    viewModel->SearchCommand()->Execute();
    EXPECT_EQ(tooShort.count(), 1);
    EXPECT_TRUE(store.Services.Pages->Requests.isEmpty());

    viewModel->SetSearchText(QStringLiteral("  abc  "));
    viewModel->SearchCommand()->Execute();
    EXPECT_EQ(tooShort.count(), 1);
    const auto requests = SearchRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].Query, QStringLiteral("abc"));
    EXPECT_EQ(requests[0].PageIndex, 0);
    // Type 2 marks a typed search here; the scanned one below carries type 1.
    EXPECT_EQ(requests[0].SearchType, 2);
    EXPECT_EQ(navigation->Pushed.size(), 1);
}

TEST_F(StoreFinderViewModelTest, AScannedTextIsSearchedAsScannedUntilTheFinderIsGone) {
    toolkit::MessagingCenter::Send<QString>(nullptr, AppConstants::BarcodeScannedMessage, QStringLiteral(" 7 "));
    EXPECT_TRUE(SearchRequests().isEmpty()) << "the search is posted to the UI thread";
    // Delivers the posted search.
    QCoreApplication::processEvents();
    auto requests = SearchRequests();
    ASSERT_EQ(requests.size(), 1);
    // The spaces stay, and one character is enough: neither the trimming nor the minimum length of
    // a typed search applies to a scan.
    EXPECT_EQ(requests[0].Query, QStringLiteral(" 7 "));
    EXPECT_EQ(requests[0].SearchType, 1);
    EXPECT_EQ(navigation->Pushed.size(), 1);

    // A start page left behind by a rebuilt navigation opens nothing more and
    // hears no position.
    viewModel.reset();
    toolkit::MessagingCenter::Send<QString>(nullptr, AppConstants::BarcodeScannedMessage, QStringLiteral("8"));
    QCoreApplication::processEvents();
    EXPECT_EQ(SearchRequests().size(), 1);
    // Must not reach the destroyed model. There is nothing to compare; the test passes by getting
    // through the call.
    store.Services.Location->SetPosition({60.6, 15.6});
}

TEST_F(StoreFinderViewModelTest, NoStoreListThenAPositionFindsNoStoreAndFailsNothing) {
    // Two different states: no list at all, and a list without stores. Both must load and then
    // take a position without finding a store.
    for (auto list : {std::optional<QList<std::shared_ptr<Store>>>(), std::optional(QList<std::shared_ptr<Store>>())}) {
        store.StoreList->StoreList = list;
        ASSERT_TRUE(RunSync(viewModel->LoadAsync()));
        store.Services.Location->SetPosition({60.6, 15.6});
        EXPECT_EQ(viewModel->NearestStore(), nullptr);
        EXPECT_TRUE(viewModel->HasPosition());
    }
    // With no nearest store there is nothing to save, and its absence is not reported as an error.
    EXPECT_TRUE(store.Settings->Writes.isEmpty());
    EXPECT_TRUE(store.Services.Analytics->Errors.isEmpty());
}

TEST_F(StoreFinderViewModelTest, APositionChangeFindsTheNearestStoreAgainOnceLoaded) {
    store.StoreList->StoreList = QList{MakeStore(1, QStringLiteral("North"), GeoCoordinate{63.8, 20.3}),
                                       MakeStore(2, QStringLiteral("South"), GeoCoordinate{55.6, 13.0})};
    // Not acted on now, but the load below uses it: latitude 63.0 is close to North at 63.8.
    store.Services.Location->SetPosition({63.0, 20.0});
    EXPECT_EQ(viewModel->NearestStore(), nullptr) << "ignored before the first load";

    ASSERT_TRUE(RunSync(viewModel->LoadAsync()));
    ASSERT_NE(viewModel->NearestStore(), nullptr);
    EXPECT_EQ(viewModel->NearestStore()->Id, 1);
    EXPECT_TRUE(viewModel->HasPosition());

    // Now South at 55.6 is the nearer one. No second load is needed; the position change alone
    // starts the search.
    store.Services.Location->SetPosition({55.0, 13.0});
    ASSERT_NE(viewModel->NearestStore(), nullptr);
    EXPECT_EQ(viewModel->NearestStore()->Id, 2);
    // The nearest store is saved under its own key, so a store the user chose is not overwritten.
    EXPECT_EQ(store.Settings->Get<NumberValue>(SettingsKeys::StoredStoreKey).Value, 2);
    EXPECT_FALSE(store.Settings->Values.contains(SettingsKeys::MyStoreKey));

    // A failing refresh is reported; the finder keeps what it showed.
    store.Settings->WriteFailure = std::make_exception_ptr(std::runtime_error("disk full"));
    // SetPosition returns normally although saving fails; the failure goes to the analytics
    // instead.
    store.Services.Location->SetPosition({63.0, 20.0});
    EXPECT_EQ(store.Services.Analytics->Errors.size(), 1);
}

TEST_F(StoreFinderViewModelTest, APositionWithOneZeroCoordinateCountsAsNone) {
    store.StoreList->StoreList = QList{MakeStore(1, QStringLiteral("North"), GeoCoordinate{63.8, 20.3})};
    // Only the latitude is zero, and that is enough for the position to count as missing.
    store.Services.Location->SetPosition({0.0, 20.0});
    ASSERT_TRUE(RunSync(viewModel->LoadAsync()));
    EXPECT_FALSE(viewModel->HasPosition());
    EXPECT_TRUE(viewModel->HasNoPosition());
    EXPECT_TRUE(store.Settings->Writes.isEmpty());
}

TEST_F(StoreFinderViewModelTest, AFailedLoadRaisesOneErrorAndStaysUnloaded) {
    store.StoreList->LoadFailure = std::make_exception_ptr(std::runtime_error("offline"));
    QSignalSpy errors(viewModel.get(), &BaseViewModel::Error);
    // The failure comes back as false together with one error signal, not as an exception.
    EXPECT_FALSE(RunSync(viewModel->LoadAsync()));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(1).value<ViewModelErrorEventArgs>().Message, StringResources::ErrorMessageText());
    EXPECT_FALSE(viewModel->IsLoaded());
}

// The start page of a navigation rebuilt on a first start goes while its store list is fetched:
// the load ends without touching the finder that is gone.
TEST_F(StoreFinderViewModelTest, AFinderGoneWhileTheStoreListLoadsIsLeftAlone) {
    store.StoreList->Hold = true;
    // The load runs at once up to the held store list and stops there, so one load is counted
    // before the task is awaited.
    auto load = viewModel->LoadAsync();
    EXPECT_EQ(store.StoreList->Loads, 1);
    // Destroys the model while its coroutine is suspended. Release then resumes it, and it has to
    // notice this before it touches any member.
    viewModel.reset();
    store.StoreList->Release();
    EXPECT_FALSE(RunSync(std::move(load)));
    EXPECT_EQ(store.Entries->Loads, 0) << "nothing more was loaded for a finder that is gone";
}

TEST_F(StoreFinderViewModelTest, ASecondTapWhileAPushRunsIsIgnoredAndAFailedPushLeavesItNotBusy) {
    // Keeps the push pending, so the model stays busy between the taps.
    navigation->Hold = true;
    viewModel->OpenFeaturePage36Command()->Execute();
    EXPECT_TRUE(viewModel->IsBusy());
    viewModel->OpenFeaturePage36Command()->Execute();
    // A different command is refused as well, since the busy flag is shared.
    viewModel->OpenPageKind1Command()->Execute();
    EXPECT_EQ(store.Services.Pages->Operations(), QStringList{QStringLiteral("CreateFeaturePage36")});

    // Set before the release, so the pending push ends with this failure.
    navigation->Failure = std::make_exception_ptr(std::runtime_error("push failed"));
    navigation->Release();
    QCoreApplication::processEvents();
    EXPECT_FALSE(viewModel->IsBusy());

    // With both cleared the next push succeeds, which shows that the failed one did not block the
    // commands for good.
    navigation->Hold = false;
    navigation->Failure = nullptr;
    viewModel->OpenPageKind1Command()->Execute();
    EXPECT_EQ(store.Services.Pages->Operations().last(), QStringLiteral("CreatePageOfKindAsync"));
    EXPECT_FALSE(viewModel->IsBusy());
}

TEST_F(StoreFinderViewModelTest, StoreActionsNeedANearestStoreAndDirectionsItsPosition) {
    auto dialer = std::make_shared<testsupport::RecordingPhoneDialer>();
    store.Services.Location->SetCurrent(dialer);

    // No store is set yet, so the three commands do nothing and log nothing.
    viewModel->DirectionsCommand()->Execute();
    viewModel->CallStoreCommand()->Execute();
    viewModel->OpenNearestStoreCommand()->Execute();
    EXPECT_TRUE(store.Services.Log->Events.isEmpty());
    EXPECT_TRUE(store.Services.Pages->Requests.isEmpty());

    viewModel->SetNearestStore(MakeStore(5, QStringLiteral("Nowhere")));
    viewModel->DirectionsCommand()->Execute();
    EXPECT_TRUE(store.Maps->Destinations.isEmpty()) << "a store without a position has no route";
    viewModel->CallStoreCommand()->Execute();
    // Spaces and hyphen are removed before dialling: " 010-107 40 " becomes 01010740.
    EXPECT_EQ(dialer->Numbers, QStringList{QStringLiteral("01010740")});

    viewModel->SetNearestStore(MakeStore(6, QStringLiteral("Here"), GeoCoordinate{60.5, 15.5}));
    viewModel->DirectionsCommand()->Execute();
    ASSERT_EQ(store.Maps->Destinations.size(), 1);
    EXPECT_EQ(store.Maps->Destinations[0].Latitude, 60.5);
    viewModel->OpenNearestStoreCommand()->Execute();
    ASSERT_EQ(store.Services.Pages->Requests.size(), 1);
    // The page is asked for by the store's id alone.
    EXPECT_EQ(store.Services.Pages->Requests[0].Arguments, QVariantList{6});

    // Only the call for store 5 and the directions to store 6 are logged. Directions without a
    // position and opening the store's page add no event.
    ASSERT_EQ(store.Services.Log->Events.size(), 2);
    EXPECT_EQ(store.Services.Log->Events[0].Action, BaseViewModel::CallActionText());
    EXPECT_EQ(store.Services.Log->Events[0].Label, QStringLiteral("5"));
    EXPECT_EQ(store.Services.Log->Events[1].Action, StoreFinderViewModel::DirectionsActionText());
    EXPECT_FALSE(viewModel->IsBusy());
}

TEST_F(StoreFinderViewModelTest, ScanFollowsTheCameraPermission) {
    using toolkit::Permission;
    using toolkit::PermissionStatus;
    struct Case {
        const char* name;
        // The answer the user gives when asked; before that the permission stands at denied.
        PermissionStatus afterRequest;
        bool scans;
        bool denied;
    } cases[] = {
        {"granted", PermissionStatus::Granted, true, false},
        {"still undecided", PermissionStatus::Unknown, false, false},
        {"refused", PermissionStatus::Restricted, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that a scan started in an earlier case is not found again.
        store.Scanner->Journal->clear();
        store.Permissions->Statuses[Permission::Camera] = PermissionStatus::Denied;
        store.Permissions->RequestAnswers[Permission::Camera] = c.afterRequest;
        bool denied = false;
        // Set anew in each round because it captures that round's flag. It runs only for a
        // refusal; a status still unknown neither scans nor calls it.
        viewModel->CameraPermissionDeniedAction = [&denied] { denied = true; };
        viewModel->ScanCommand()->Execute();
        EXPECT_EQ(store.Scanner->Journal->contains(QStringLiteral("StartScanAsync")), c.scans);
        EXPECT_EQ(denied, c.denied);
        EXPECT_FALSE(viewModel->IsBusy());
    }
    // A scanner that fails to start is reported, not raised.
    store.Scanner->StartFailure = std::make_exception_ptr(std::runtime_error("no camera"));
    // Already granted, so the scan goes straight to the scanner and its failure to start.
    store.Permissions->Statuses[Permission::Camera] = PermissionStatus::Granted;
    viewModel->ScanCommand()->Execute();
    EXPECT_EQ(store.Services.Analytics->Errors.size(), 1);
}

// A finder without a navigation (used without its page) makes no push: each page it made is let go
// again, and the failure is a clear one, not a crash.
TEST_F(StoreFinderViewModelTest, WithoutANavigationItsPagesAreReleasedNotPushed) {
    viewModel->SetNavigation(nullptr);
    viewModel->SetSearchText(QStringLiteral("abc"));
    viewModel->SearchCommand()->Execute();
    // The region choice opens only while this flag is set.
    store.Services.Location->SetRegionFlag(true);
    viewModel->ChooseRegionCommand()->Execute();
    // Lets work still waiting in the event loop finish before the operations are compared.
    testsupport::SpinEventLoop();
    // The order matters: each page is released before the next one is made, so none is left
    // without an owner.
    EXPECT_EQ(store.Services.Pages->Operations(),
              (QStringList{QStringLiteral("CreateProductSearchPage"), QStringLiteral("ReleasePage"),
                           QStringLiteral("CreateFeaturePage28"), QStringLiteral("ReleasePage")}));
    EXPECT_TRUE(navigation->Calls.isEmpty());
}

TEST_F(StoreFinderViewModelTest, ShortcutsRunTheirCommandAndTheRegionChoiceOpensModally) {
    int runs = 0;
    toolkit::Command command([&runs] { ++runs; });
    MenuEntry entry;
    // The entry holds a plain pointer, so the command has to outlive the selections below.
    entry.Command = &command;
    viewModel->SetSelectedShortcut(QVariant::fromValue(entry));
    // Selecting the same entry again runs it again, so an unchanged value is not skipped. The
    // empty value after it runs nothing, which leaves two runs.
    viewModel->SetSelectedShortcut(QVariant::fromValue(entry));
    viewModel->SetSelectedShortcut(QVariant());
    EXPECT_EQ(runs, 2);

    store.Services.Location->SetRegionFlag(true);
    viewModel->ChooseRegionCommand()->Execute();
    EXPECT_EQ(store.Services.Pages->Operations(), QStringList{QStringLiteral("CreateFeaturePage28")});
    EXPECT_EQ(navigation->PushedModally.size(), 1);
    // With the flag off the command does nothing, and the count stays at 1.
    store.Services.Location->SetRegionFlag(false);
    viewModel->ChooseRegionCommand()->Execute();
    EXPECT_EQ(navigation->PushedModally.size(), 1);
}

}  // namespace
