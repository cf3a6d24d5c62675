#pragma once

#include <QMap>
#include <QNetworkAccessManager>
#include <QString>
#include <QVariant>
#include <memory>

#include "app/shell/CampaignBadgeSetting.h"
#include "app/shell/CurrentListService.h"
#include "core/services/CategoryService.h"
#include "core/services/IApiServiceA.h"
#include "core/services/IProductListService.h"
#include "core/services/SettingsStore.h"
#include "tests/support/FakePermissionService.h"
#include "tests/support/FakeScanService.h"
#include "tests/support/MemoryPreferences.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/mapping/ObjectMapper.h"

namespace testsupport {

// What the product search and category view models resolve, registered in
// `services` for one test: the given web service and category source, and
// real storage (settings, saved lists, object cache) on `databasePath`, the
// object mapper with the shell's category mapping (a test adds the others it
// needs), a permission service and a scanner that the test scripts, and the
// campaign-badge setting (available unless SetCampaignBadges says otherwise).
// Make it after ViewModelServices and before any view model. UI thread.
class SearchScreenServices {
public:
    SearchScreenServices(ViewModelServices& services, const QString& databasePath,
                         std::shared_ptr<brevinkart::IApiServiceA> webService,
                         std::shared_ptr<brevinkart::ListSource<brevinkart::CategoryEntry>> categorySource);

    // Serves a campaign-badge setting with this availability; view models
    // made afterwards read it.
    void SetCampaignBadges(bool available);

    std::shared_ptr<brevinkart::SettingsStore> Settings;
    std::shared_ptr<brevinkart::CategoryService> Categories;
    std::shared_ptr<toolkit::ObjectMapper> Mapper = std::make_shared<toolkit::ObjectMapper>();
    std::shared_ptr<FakePermissionService> Permissions = std::make_shared<FakePermissionService>();
    std::shared_ptr<FakeScanService> Scanner = std::make_shared<FakeScanService>();
    std::shared_ptr<MemoryPreferences> Preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<brevinkart::IProductListService> Lists;
    std::shared_ptr<brevinkart::CurrentListService> CurrentList;

private:
    ViewModelServices& services_;
    QNetworkAccessManager manager_;  // for the saved lists' sharing, which no test here sends
};

}  // namespace testsupport
