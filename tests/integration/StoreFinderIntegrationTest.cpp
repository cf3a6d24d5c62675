/*
 * Checks that the store finder picks the nearest store on load and switches when the device moves.
 * SetUp wires the store list, cached lists and settings to one database file and one HTTP client,
 * and puts fakes in place of scanning, maps and permissions. The test steers the finder through
 * services.Location and reads the outcome from both the view model and the settings store. The
 * position has to be set before LoadAsync, since the first nearest store is worked out from it.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <memory>

#include "app/shell/MapsNavigationLauncher.h"
#include "app/shell/OpeningHoursService.h"
#include "app/shell/ScanService.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/StoreFinderViewModel.h"
#include "core/entities/NumberValue.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiSettings.h"
#include "core/services/CachedListServiceA.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/ListSource.h"
#include "core/services/LocalObjectCache.h"
#include "core/services/SettingsRecord.h"
#include "core/services/StoreListService.h"
#include "tests/support/FakePermissionService.h"
#include "tests/support/FakeScanService.h"
#include "tests/support/NorthContext.h"
#include "tests/support/RecordingMapsNavigationLauncher.h"
#include "tests/support/RunSync.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/json/JsonSerializer.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;

// The store finder over the real cached lists and settings in a temporary
// database, against the sample service started as a process.
class StoreFinderIntegrationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { service_ = std::make_unique<testsupport::SampleServiceProcess>(); }
    static void TearDownTestSuite() { service_.reset(); }

    void SetUp() override {
        // The address is set before the client is made and before anything can send a request.
        ApiSettings::SetBaseAddress(service_->BaseUrl());
        const QString database = folder.FilePath(QStringLiteral("app.db"));
        auto api = std::make_shared<ApiClient>(&manager, nullptr);
        // The cache and the settings repository below are given the same file path, so both keep
        // their data in one database, which is new for each test because the folder is.
        auto cache = std::make_shared<LocalObjectCache>(database, serializer);
        auto stores =
            std::make_shared<StoreListService>(std::make_shared<StoreListSource>(api, context), cache, context);
        // Kept as a member as well as registered, so the test reads the same repository that the
        // view model is given.
        settings = std::make_shared<DataRepositoryA<SettingsRecord>>(
            std::make_shared<toolkit::sqlite::LockedConnection>(database), serializer);
        services.Register<IStoreListService>(stores);
        services.Register<ICachedListServiceA>(
            std::make_shared<CachedListServiceA>(std::make_shared<EntryListSource>(api), cache, context));
        // Takes the same store list instance that is registered above, and the location object the
        // test moves.
        services.Register<OpeningHoursService>(std::make_shared<OpeningHoursService>(stores, services.Location));
        services.Register<SettingsStore>(settings);
        services.Register<ScanService>(std::make_shared<testsupport::FakeScanService>());
        services.Register<MapsNavigationLauncher>(std::make_shared<testsupport::RecordingMapsNavigationLauncher>());
        services.Register<toolkit::IPermissionService>(std::make_shared<testsupport::FakePermissionService>());
    }

    static inline std::unique_ptr<testsupport::SampleServiceProcess> service_;
    testsupport::TempFolder folder;
    QNetworkAccessManager manager;
    std::shared_ptr<toolkit::JsonSerializer> serializer = std::make_shared<toolkit::JsonSerializer>();
    std::shared_ptr<testsupport::NorthContext> context = std::make_shared<testsupport::NorthContext>();
    std::shared_ptr<SettingsStore> settings;
    // Declared after manager and therefore destroyed before it; the client made in SetUp holds a
    // pointer to manager.
    testsupport::ViewModelServices services;
};

TEST_F(StoreFinderIntegrationTest, FindsTheNearestSampleStoreAndFollowsTheDevice) {
    // West of Alvik; Dalnas (103) is about 3.9 km away, Alvik about 4.9 km.
    services.Location->SetPosition({63.825, 20.163});
    StoreFinderViewModel finder;

    // The assertion stops the test here if the load fails, as NearestStore is dereferenced below.
    ASSERT_TRUE(RunSync(finder.LoadAsync()));
    ASSERT_NE(finder.NearestStore(), nullptr);
    EXPECT_EQ(finder.NearestStore()->Id, 103);
    EXPECT_EQ(finder.NearestStore()->Name, QStringLiteral("Brevinkart Dalnas"));
    // The distance is shown in whole units: about 3.9 km reads as 4, so it is not cut down to 3.
    EXPECT_EQ(finder.DistanceText(), QStringLiteral("4 ") + StringResources::DistanceUnitText());
    EXPECT_TRUE(finder.HasPosition());
    // The store found by position is saved under StoredStoreKey, while MyStoreKey must stay
    // absent: finding a store does not count as choosing one.
    EXPECT_EQ(settings->GetValue(SettingsKeys::StoredStoreKey, NumberValue()).Value, 103);
    EXPECT_FALSE(settings->Exists(SettingsKeys::MyStoreKey));

    // The device moves to Kallby.
    services.Location->SetPosition({65.581, 22.151});
    // Nothing is loaded or awaited after SetPosition, so the finder must already have reacted to
    // the move by the time the call returns.
    ASSERT_NE(finder.NearestStore(), nullptr);
    EXPECT_EQ(finder.NearestStore()->Id, 110);
    EXPECT_EQ(finder.DistanceText(), QStringLiteral("0 ") + StringResources::DistanceUnitText());
    EXPECT_EQ(settings->GetValue(SettingsKeys::StoredStoreKey, NumberValue()).Value, 110);
    EXPECT_FALSE(settings->Exists(SettingsKeys::MyStoreKey));
}

}  // namespace
