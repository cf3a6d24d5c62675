#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "app/shell/CurrentListService.h"
#include "app/shell/DocumentOpener.h"
#include "app/shell/OpeningHoursService.h"
#include "core/entities/NumberValue.h"
#include "core/entities/Store.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/SettingsRecord.h"
#include "core/services/SettingsStore.h"
#include "core/services/SingleRequestServices.h"
#include "tests/support/FakeStoreListService.h"
#include "tests/support/MemoryPreferences.h"
#include "tests/support/RecordingDocumentOpener.h"
#include "tests/support/RecordingProductListService.h"
#include "tests/support/ScriptedApiServiceA.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/json/JsonSerializer.h"

namespace testsupport {

// Answers downloads from a table of addresses; an unknown address fails as a missing document
// would. Every address asked for is recorded.
class TableDirectHttpService : public brevinkart::IDirectHttpService {
public:
    QMap<QString, QByteArray> Documents;
    QStringList Requests;
    QCoro::Task<QByteArray> DownloadAsync(QString address) override {
        Requests.append(address);
        if (!Documents.contains(address)) throw std::runtime_error("no such document");
        co_return Documents.value(address);
    }
};

// What the product view models resolve besides ViewModelServices, as fakes served for one test:
// the product operations, a settings store in a temporary SQLite file, a store list behind the
// opening-hours service, the current list service over recording saved lists, the download
// service and the document opener. Make it after ViewModelServices, before any view model.
class ProductPageServices {
public:
    explicit ProductPageServices(ViewModelServices& services)
        : CurrentList(
              std::make_shared<brevinkart::CurrentListService>(Lists, services.Log, [this] { return Preferences; })) {
        services.Register<brevinkart::IApiServiceA>(Api);
        services.Register<brevinkart::SettingsStore>(Settings);
        services.Register<brevinkart::IStoreListService>(StoreList);
        services.Register<brevinkart::OpeningHoursService>(OpeningHours);
        services.Register<brevinkart::CurrentListService>(CurrentList);
        services.Register<brevinkart::IDirectHttpService>(Downloads);
        services.Register<brevinkart::DocumentOpener>(Documents);
    }

    // Stores `id` as the nearest store.
    void StoreNearest(int id) {
        Settings->SetValue(QStringLiteral("brevinkart.store.nearest"), brevinkart::NumberValue(id));
    }
    // Stores `id` as the store the customer chose.
    void StoreChosen(int id) {
        Settings->SetValue(QStringLiteral("brevinkart.store.mine"), brevinkart::NumberValue(id));
    }
    // Adds a store the opening-hours service finds.
    void AddStore(int id, const QString& name) {
        auto store = std::make_shared<brevinkart::Store>();
        store->Id = id;
        store->Name = name;
        if (!StoreList->StoreList) StoreList->StoreList.emplace();
        StoreList->StoreList->append(store);
    }

    TempFolder Folder;
    std::shared_ptr<ScriptedApiServiceA> Api = std::make_shared<ScriptedApiServiceA>();
    std::shared_ptr<brevinkart::SettingsStore> Settings =
        std::make_shared<brevinkart::DataRepositoryA<brevinkart::SettingsRecord>>(
            std::make_shared<toolkit::sqlite::LockedConnection>(Folder.FilePath(QStringLiteral("app.db"))),
            std::make_shared<toolkit::JsonSerializer>());
    std::shared_ptr<FakeStoreListService> StoreList = std::make_shared<FakeStoreListService>();
    std::shared_ptr<brevinkart::OpeningHoursService> OpeningHours =
        std::make_shared<brevinkart::OpeningHoursService>(StoreList, std::make_shared<brevinkart::LocationService>());
    std::shared_ptr<RecordingProductListService> Lists = std::make_shared<RecordingProductListService>();
    std::shared_ptr<MemoryPreferences> Preferences = std::make_shared<MemoryPreferences>();
    // Reports additions to the ViewModelServices log.
    std::shared_ptr<brevinkart::CurrentListService> CurrentList;
    std::shared_ptr<TableDirectHttpService> Downloads = std::make_shared<TableDirectHttpService>();
    std::shared_ptr<RecordingDocumentOpener> Documents = std::make_shared<RecordingDocumentOpener>();
};

}  // namespace testsupport
