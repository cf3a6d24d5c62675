/*
 * Wires up what the search screen resolves, mixing real services over one database file with the
 * web service and category source the test passes in. The constructor builds from the bottom up,
 * settings before saved lists before the current list, and then registers the results for the view
 * models to find.
 */
#include "tests/support/SearchScreenServices.h"

#include "app/shell/CountedGroup.h"
#include "app/shell/ScanService.h"
#include "core/services/ApiClient.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/LocalObjectCache.h"
#include "core/services/ProductListService.h"
#include "core/services/RequestContext.h"
#include "core/services/SettingsRecord.h"
#include "tests/support/NorthContext.h"
#include "toolkit/device/IPermissionService.h"
#include "toolkit/json/JsonSerializer.h"

namespace testsupport {

SearchScreenServices::SearchScreenServices(
    ViewModelServices& services, const QString& databasePath, std::shared_ptr<brevinkart::IApiServiceA> webService,
    std::shared_ptr<brevinkart::ListSource<brevinkart::CategoryEntry>> categorySource)
    : services_(services) {
    using namespace brevinkart;
    auto serializer = std::make_shared<toolkit::JsonSerializer>();
    auto context = std::make_shared<NorthContext>();
    Settings = std::make_shared<DataRepositoryA<SettingsRecord>>(
        std::make_shared<toolkit::sqlite::LockedConnection>(databasePath), serializer);
    // The category cache is given the same database path as the settings, so a test needs only one
    // file.
    Categories = std::make_shared<CategoryService>(
        std::move(categorySource), std::make_shared<LocalObjectCache>(databasePath, serializer), context);
    Lists = std::make_shared<ProductListService>(Settings, std::make_shared<ApiClient>(&manager_, nullptr), context);
    // The lambda captures this local shared pointer instead of `this`, so the preferences stay
    // alive as long as the lambda does.
    auto preferences = Preferences;
    CurrentList = std::make_shared<CurrentListService>(Lists, services.Log, [preferences] { return preferences; });
    Mapper->Register<CategoryEntry, CountedEntry>();

    services.Register<IApiServiceA>(std::move(webService));
    services.Register<SettingsStore>(Settings);
    services.Register<CategoryService>(Categories);
    services.Register<toolkit::ObjectMapper>(Mapper);
    services.Register<toolkit::IPermissionService>(Permissions);
    services.Register<ScanService>(Scanner);
    services.Register<IProductListService>(Lists);
    services.Register<CurrentListService>(CurrentList);
    // Has to follow the creation of `Settings`, which the badge setting is built on.
    SetCampaignBadges(true);
}

void SearchScreenServices::SetCampaignBadges(bool available) {
    // Registers a new setting object and leaves the old one unchanged, so code that already holds
    // the earlier one does not see the switch.
    services_.Register<brevinkart::CampaignBadgeSetting>(
        std::make_shared<brevinkart::CampaignBadgeSetting>(Settings, available));
}

}  // namespace testsupport
