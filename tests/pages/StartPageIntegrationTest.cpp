/*
 * Runs the start page and the store page on the real store list, cache, settings and API client,
 * against a sample service process started for each test. SetUp starts the process, points the API
 * settings at its address, builds the services over one temporary database and registers them
 * before the screen is made. A test then shows a page and waits for data to travel from the
 * service through the cached list and the view model into the QML items. Scanning, map launching,
 * permissions, clock and location remain fakes.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <memory>

#include "app/pages/PageFactory.h"
#include "app/pages/StartPage.h"
#include "app/pages/StoreDetailsPage.h"
#include "app/shell/MapsNavigationLauncher.h"
#include "app/shell/OpeningHoursService.h"
#include "app/shell/ScanService.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/StoreDetailsViewModel.h"
#include "app/viewmodels/StoreFinderViewModel.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiSettings.h"
#include "core/services/CachedListServiceA.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/ListSource.h"
#include "core/services/LocalObjectCache.h"
#include "core/services/SettingsRecord.h"
#include "core/services/StoreListService.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakePermissionService.h"
#include "tests/support/FakeScanService.h"
#include "tests/support/NorthContext.h"
#include "tests/support/PageScreen.h"
#include "tests/support/RecordingMapsNavigationLauncher.h"
#include "tests/support/RunSync.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "tests/support/WarningLog.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/mapping/ObjectMapper.h"
#include "toolkit/ui/map/MapView.h"

namespace start_page_integration_test {

using namespace brevinkart;
using testsupport::RunSync;
using testsupport::WaitUntil;

// The start page and the store page over the real cached lists and settings in a temporary
// database, against the sample service started as a process; the device stands west of Alvik.
class StartPageIntegrationTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        EnglishTexts::SetUp();
        service = std::make_unique<testsupport::SampleServiceProcess>();
        // The address comes from the running process, so this has to follow its start. It is set
        // statically on ApiSettings, not on a client, so a restarted service needs another call.
        ApiSettings::SetBaseAddress(service->BaseUrl());
        // The object cache and the settings repository both work on this one file, and the folder
        // belongs to a single test.
        const QString database = folder.FilePath(QStringLiteral("app.db"));
        auto api = std::make_shared<ApiClient>(&manager, nullptr);
        auto cache = std::make_shared<LocalObjectCache>(database, serializer);
        // This one instance is registered as the store list and also handed to the opening-hours
        // service, so both see the same loaded stores.
        auto stores =
            std::make_shared<StoreListService>(std::make_shared<StoreListSource>(api, context), cache, context);
        auto settings = std::make_shared<DataRepositoryA<SettingsRecord>>(
            std::make_shared<toolkit::sqlite::LockedConnection>(database), serializer);
        // The mapper has to know this pair before a view model turns store entities into the items
        // that the pages show.
        mapper->Register<Store, StoreItem>();
        services.Register<IStoreListService>(stores);
        services.Register<ICachedListServiceA>(
            std::make_shared<CachedListServiceA>(std::make_shared<EntryListSource>(api), cache, context));
        services.Register<OpeningHoursService>(std::make_shared<OpeningHoursService>(stores, services.Location, clock));
        // Registered under the name SettingsStore, although the object is the repository of
        // settings records built above.
        services.Register<SettingsStore>(settings);
        services.Register<toolkit::IClock>(clock);
        services.Register<toolkit::ObjectMapper>(mapper);
        services.Register<ScanService>(std::make_shared<testsupport::FakeScanService>());
        services.Register<MapsNavigationLauncher>(std::make_shared<testsupport::RecordingMapsNavigationLauncher>());
        services.Register<toolkit::IPermissionService>(std::make_shared<testsupport::FakePermissionService>());
        services.Register<IPageFactory>(factory);
        services.RegisterType<StoreFinderViewModel>();
        services.RegisterType<StoreDetailsViewModel>();
        // Latitude and longitude of the device. Both nearest-store tests expect the sample store
        // with id 103 for this position.
        services.Location->SetPosition({63.825, 20.163});
        services.Location->SetRegionFlag(false);
        shown = std::make_unique<testsupport::PageScreen>();
    }
    void TearDown() override {
        // Destroys the screen while the log is still listening, so warnings from closing the pages
        // are part of the check.
        shown.reset();
        EXPECT_EQ(warnings.Text().toStdString(), "");
        EnglishTexts::TearDown();
    }

    testsupport::WarningLog warnings;
    // Held by pointer so that a test can stop the process and put a new one in its place.
    std::unique_ptr<testsupport::SampleServiceProcess> service;
    testsupport::TempFolder folder;
    // The API client keeps a plain pointer to this manager. Declaring it before the services means
    // that it is destroyed after the container that holds the client's users.
    QNetworkAccessManager manager;
    std::shared_ptr<toolkit::JsonSerializer> serializer = std::make_shared<toolkit::JsonSerializer>();
    std::shared_ptr<testsupport::NorthContext> context = std::make_shared<testsupport::NorthContext>();
    // The same clock goes to the opening-hours service and into the container, so both work from
    // one time.
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<toolkit::ObjectMapper> mapper = std::make_shared<toolkit::ObjectMapper>();
    std::shared_ptr<PageFactory> factory = std::make_shared<PageFactory>();
    testsupport::ViewModelServices services;
    // Made once the services are in the container: the application's resources use them.
    std::unique_ptr<testsupport::PageScreen> shown;
};

TEST_F(StartPageIntegrationTest, TheStartPageFindsTheNearestSampleStore) {
    auto* page = new StartPage();
    shown->Show(page);
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }));
    // Being loaded does not by itself mean that a nearest store was found, so the pointer is
    // asserted before it is used.
    ASSERT_NE(page->ViewModel()->NearestStore(), nullptr);
    EXPECT_EQ(page->ViewModel()->NearestStore()->Id, 103);
    // Reads the name from the QML item and not from the view model, which checks the last step of
    // the path, the binding.
    QQuickItem* name = testsupport::FindItem(page->StoreFinder(), QStringLiteral("StoreName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Brevinkart Dalnas"));
    shown->Grab(QStringLiteral("store-pages-start-sample-service"));
}

TEST_F(StartPageIntegrationTest, WithTheServiceStoppedTheAlertOffersARetryThatFindsTheStore) {
    // Stopped before the page exists, so the very first load meets a dead service. The database is
    // new for this test, so no cached store list from an earlier run can stand in for the answer.
    service->StopAndReadLog();
    auto* page = new StartPage();
    shown->Show(page);
    // The alert is drawn by the application's overlay: find its accept button by its text.
    ASSERT_TRUE(WaitUntil(
        [&] { return testsupport::FindItem(shown->App().OverlayLayer(), QStringLiteral("acceptButton")) != nullptr; },
        std::chrono::seconds(30)));
    shown->Grab(QStringLiteral("store-pages-start-service-stopped"));
    // The failed load must leave the view model unloaded, because that is the state in which a
    // retry loads again.
    EXPECT_FALSE(page->ViewModel()->IsLoaded());

    service = std::make_unique<testsupport::SampleServiceProcess>();
    // The new process has its own address, and the retry must go there and not to the stopped one.
    ApiSettings::SetBaseAddress(service->BaseUrl());
    QQuickItem* accept = testsupport::FindItem(shown->App().OverlayLayer(), QStringLiteral("acceptButton"));
    // Emits the button's clicked signal directly, so the test does not depend on where the overlay
    // placed the button or on mouse events.
    QMetaObject::invokeMethod(accept, "clicked");
    // Uses a longer limit, as the wait covers a real request to a service that has only just
    // started.
    ASSERT_TRUE(WaitUntil([&] { return page->ViewModel()->IsLoaded(); }, std::chrono::seconds(30)));
    ASSERT_NE(page->ViewModel()->NearestStore(), nullptr);
    EXPECT_EQ(page->ViewModel()->NearestStore()->Id, 103);
}

TEST_F(StartPageIntegrationTest, TheStorePageOfASampleStore) {
    // Loads the list first, as the start page does before any store page opens.
    RunSync(ServiceResolver::Resolve<IStoreListService>()->LoadAsync(false));
    // An empty page serves as the root, so the store page is pushed on top of it, as in normal
    // navigation.
    toolkit::ui::NavigationPage& navigation = shown->Show(new toolkit::ui::ContentPage());
    // The cast is unchecked and relies on the factory making a StoreDetailsPage for this request.
    // The page belongs to the navigation once it is pushed.
    auto* page = static_cast<StoreDetailsPage*>(factory->CreateStoreDetailsPage(101).Page);
    RunSync(navigation.PushAsync(page, false));
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->Title().isEmpty());
    EXPECT_EQ(page->StoreMap()->Pins().size(), 1u);
    // The view model must list exactly UpcomingDays entries, so the expected count follows the
    // constant if it changes.
    EXPECT_EQ(page->ViewModel()->UpcomingHours().Count(), StoreDetailsViewModel::UpcomingDays);
    shown->Grab(QStringLiteral("store-pages-store-101-sample-service"));
}

}  // namespace start_page_integration_test
