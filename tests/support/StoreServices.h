#pragma once

#include <memory>

#include "app/shell/MapsNavigationLauncher.h"
#include "app/shell/OpeningHoursService.h"
#include "app/shell/ScanService.h"
#include "app/shell/StoreItem.h"
#include "core/entities/Store.h"
#include "core/services/IApiServiceA.h"
#include "core/services/ICachedListServiceA.h"
#include "core/services/SettingsStore.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakePermissionService.h"
#include "tests/support/FakeProductStockService.h"
#include "tests/support/FakeScanService.h"
#include "tests/support/FakeStoreListService.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/RecordingMapsNavigationLauncher.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/device/IClock.h"
#include "toolkit/device/IPermissionService.h"
#include "toolkit/mapping/ObjectMapper.h"

namespace testsupport {

// The information entries loaded by the store finder beside the stores;
// LoadAsync only counts.
class CountingEntryList : public brevinkart::ICachedListServiceA {
public:
    int Loads = 0;

    void ClearCache() override {}
    std::optional<QList<std::shared_ptr<brevinkart::DataRecord04>>> Items() const override { return std::nullopt; }
    std::shared_ptr<brevinkart::DataRecord04> FindById(int) const override { return nullptr; }
    QCoro::Task<void> LoadAsync(bool) override {
        ++Loads;
        co_return;
    }
    bool SaveCache() override { return false; }
};

// What the store view models resolve, on top of ViewModelServices: a store
// list the test fills, the real opening-hours service over it and a clock
// the test sets, the object mapper with the shell's Store -> StoreItem pair,
// settings in memory, and recording fakes of the scanner, the maps
// application, the permissions and the stock query. Make it a fixture member
// before any view model.
struct StoreServices {
    StoreServices() {
        Mapper->Register<brevinkart::Store, brevinkart::StoreItem>();
        Services.Register<brevinkart::IStoreListService>(StoreList);
        Services.Register<brevinkart::ICachedListServiceA>(Entries);
        Services.Register<toolkit::IClock>(Clock);
        Services.Register<brevinkart::OpeningHoursService>(OpeningHours);
        Services.Register<toolkit::ObjectMapper>(Mapper);
        Services.Register<brevinkart::SettingsStore>(Settings);
        Services.Register<brevinkart::ScanService>(Scanner);
        Services.Register<brevinkart::MapsNavigationLauncher>(Maps);
        Services.Register<toolkit::IPermissionService>(Permissions);
        Services.Register<brevinkart::IApiServiceA>(Stock);
    }

    ViewModelServices Services;
    std::shared_ptr<FakeStoreListService> StoreList = std::make_shared<FakeStoreListService>();
    std::shared_ptr<CountingEntryList> Entries = std::make_shared<CountingEntryList>();
    std::shared_ptr<FakeClock> Clock = std::make_shared<FakeClock>();
    std::shared_ptr<brevinkart::OpeningHoursService> OpeningHours =
        std::make_shared<brevinkart::OpeningHoursService>(StoreList, Services.Location, Clock);
    std::shared_ptr<toolkit::ObjectMapper> Mapper = std::make_shared<toolkit::ObjectMapper>();
    std::shared_ptr<MemorySettingsStore> Settings = std::make_shared<MemorySettingsStore>();
    std::shared_ptr<FakeScanService> Scanner = std::make_shared<FakeScanService>();
    std::shared_ptr<RecordingMapsNavigationLauncher> Maps = std::make_shared<RecordingMapsNavigationLauncher>();
    std::shared_ptr<FakePermissionService> Permissions = std::make_shared<FakePermissionService>();
    std::shared_ptr<FakeProductStockService> Stock = std::make_shared<FakeProductStockService>();
};

}  // namespace testsupport
