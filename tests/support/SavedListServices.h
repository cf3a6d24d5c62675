#pragma once

#include <QCoroFuture>
#include <QCoroTimer>
#include <QMap>
#include <QNetworkAccessManager>
#include <QStringList>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/shell/CampaignBadgeSetting.h"
#include "app/shell/CurrentListService.h"
#include "app/shell/OpeningHoursService.h"
#include "app/shell/ProductDetailsModel.h"
#include "app/shell/ScanService.h"
#include "app/shell/ServiceRoles.h"
#include "app/shell/ShareService.h"
#include "core/services/ApiClient.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/IApiServiceA.h"
#include "core/services/IStoreListService.h"
#include "core/services/ProductListService.h"
#include "core/services/RequestContext.h"
#include "core/services/SettingsRecord.h"
#include "core/services/SettingsStore.h"
#include "tests/support/FakePermissionService.h"
#include "tests/support/FakeScanService.h"
#include "tests/support/HeldCall.h"
#include "tests/support/MemoryPreferences.h"
#include "tests/support/NorthContext.h"
#include "tests/support/RecordingShareService.h"
#include "tests/support/RecordingToastNotifier.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/device/IPermissionService.h"
#include "toolkit/device/IToastNotifier.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/mapping/ObjectMapper.h"
#include "toolkit/sqlite/LockedConnection.h"

// What the saved product list screens resolve, for their tests: real saved lists and settings in
// a database file, and fakes for the web service, the scanner, permissions, toasts and sharing.
// Header-only; the including test program links the view models.
namespace testsupport {

// The product operations of the web service as a test scripts them: current product data from
// `Products`, searches from `SearchResults` (by query; none: an empty result), stock statuses
// from `Statuses` (none: no reply). Every call is recorded; other operations fail.
class ScriptedProductApi : public brevinkart::IApiServiceA {
public:
    QMap<qint64, std::shared_ptr<brevinkart::Product>> Products;
    std::exception_ptr ForProductsFailure;
    QList<std::pair<QList<qint64>, int>> ForProductsCalls;
    QMap<QString, brevinkart::ProductList> SearchResults;
    std::exception_ptr SearchFailure;
    QStringList Queries;
    QMap<qint64, int> Statuses;
    std::exception_ptr StatusFailure;
    QList<std::pair<qint64, int>> StatusCalls;
    // How long GetForProductsAsync takes, so that two loads can overlap.
    std::chrono::milliseconds ForProductsDelay{0};
    // As the web service: a request for more numbers than this is refused (answered with no
    // list, as a reply that is no success is), and so is every request while ForProductsRefused.
    int ForProductsLimit = 200;
    bool ForProductsRefused = false;
    // Makes the next GetForProductsAsync wait (after recording its request) until
    // ReleaseForProducts; a test can then act while a load or refresh waits for its products.
    bool HoldNextForProducts = false;

    void ReleaseForProducts() { forProductsHold_.Release(); }
    bool IsHoldingForProducts() const { return forProductsHold_.IsHolding(); }

    QCoro::Task<std::optional<brevinkart::ProductList>> GetForProductsAsync(QList<qint64> ids, int storeId) override {
        ForProductsCalls.append({ids, storeId});
        forProductsHold_.HoldNext = std::exchange(HoldNextForProducts, false);
        auto pass = forProductsHold_.Pass();
        co_await std::move(pass);
        if (ForProductsDelay.count() > 0) co_await QCoro::sleepFor(ForProductsDelay);
        if (ForProductsFailure) std::rethrow_exception(ForProductsFailure);
        if (ForProductsRefused || ids.size() > ForProductsLimit) co_return std::nullopt;
        brevinkart::ProductList found;
        for (qint64 id : ids)
            if (Products.contains(id)) found.append(Copy(*Products.value(id)));
        co_return found;
    }
    QCoro::Task<std::shared_ptr<brevinkart::SearchResult>> SearchProductsAsync(
        brevinkart::SearchRequest request) override {
        Queries.append(request.Query);
        if (SearchFailure) std::rethrow_exception(SearchFailure);
        auto result = std::make_shared<brevinkart::SearchResult>();
        result->Items = SearchResults.value(request.Query);
        result->TotalCount = result->Items.size();
        co_return result;
    }
    QCoro::Task<std::shared_ptr<brevinkart::ProductStoreData>> GetProductStoreDataAAsync(qint64 id,
                                                                                         int storeId) override {
        StatusCalls.append({id, storeId});
        if (StatusFailure) std::rethrow_exception(StatusFailure);
        if (!Statuses.contains(id)) co_return std::shared_ptr<brevinkart::ProductStoreData>();
        auto data = std::make_shared<brevinkart::ProductStoreData>();
        data->Status = Statuses.value(id);
        co_return data;
    }

    QCoro::Task<std::shared_ptr<brevinkart::Product>> GetProductAsync(qint64) override { Fail(); }
    QCoro::Task<std::shared_ptr<brevinkart::Product>> GetProductAsync(qint64, int) override { Fail(); }
    QCoro::Task<std::shared_ptr<brevinkart::ProductPageA>> GetProductPageAAsync(qint64, QString) override { Fail(); }
    QCoro::Task<std::shared_ptr<brevinkart::ProductPageB>> GetProductPageBAsync(qint64, QString) override { Fail(); }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListAAsync(qint64) override { Fail(); }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListBAsync(qint64) override { Fail(); }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListCAsync(qint64) override { Fail(); }
    QCoro::Task<std::optional<brevinkart::ProductList>> GetProductListDAsync(qint64) override { Fail(); }
    QCoro::Task<std::shared_ptr<brevinkart::DataRecord10>> GetProductStoreDataBAsync(qint64, int) override { Fail(); }
    QCoro::Task<std::shared_ptr<brevinkart::DataRecord01>> PostProductDataAsync(qint64, QString) override { Fail(); }

private:
    testsupport::HeldCall forProductsHold_;

    // A reply is a new record each time, as one read from the wire is.
    static std::shared_ptr<brevinkart::Product> Copy(const brevinkart::Product& product) {
        return std::make_shared<brevinkart::Product>(product);
    }
    [[noreturn]] static void Fail() { throw std::logic_error("ScriptedProductApi: operation not scripted"); }
};

// The saved lists of a real ProductListService, with sharing scripted: ShareListAsync answers
// `ShareAnswer` (or fails with `ShareFailure`), GetSharedListAsync answers `SharedList` (or fails
// with `SharedListFailure`). Shared payloads and asked identifiers are recorded.
class ScriptedShareLists : public brevinkart::IProductListService {
public:
    explicit ScriptedShareLists(std::shared_ptr<brevinkart::IProductListService> lists) : lists_(std::move(lists)) {}

    QString ShareAnswer = QStringLiteral("share-1");
    std::exception_ptr ShareFailure;
    QList<QList<std::shared_ptr<brevinkart::DataRecord17>>> Shared;
    std::shared_ptr<brevinkart::DataRecord16> SharedList;
    std::exception_ptr SharedListFailure;
    QStringList AskedIdentifiers;
    // Every add, in order: the list name and the entry (null: the list only).
    QList<std::pair<QString, std::shared_ptr<brevinkart::ProductListEntry>>> Added;

    QCoro::Task<void> AddOrIncrementAsync(std::shared_ptr<brevinkart::ProductListEntry> entry,
                                          QString listName) override {
        Added.append({listName, entry ? std::make_shared<brevinkart::ProductListEntry>(*entry) : nullptr});
        co_await lists_->AddOrIncrementAsync(std::move(entry), std::move(listName));
    }
    QCoro::Task<void> RemoveAsync(std::shared_ptr<brevinkart::ProductListEntry> entry, QString listName) override {
        co_await lists_->RemoveAsync(std::move(entry), std::move(listName));
    }
    QCoro::Task<void> DeleteListAsync(QString listName) override { co_await lists_->DeleteListAsync(listName); }
    QCoro::Task<bool> ContainsAsync(QString listName) override { co_return co_await lists_->ContainsAsync(listName); }
    QCoro::Task<brevinkart::ProductListEntries> GetListAsync(QString listName) override {
        co_return co_await lists_->GetListAsync(listName);
    }
    QCoro::Task<brevinkart::ProductLists> GetListsAsync() override { co_return co_await lists_->GetListsAsync(); }
    QCoro::Task<QString> ShareListAsync(QList<std::shared_ptr<brevinkart::DataRecord17>> payload) override {
        Shared.append(payload);
        if (ShareFailure) std::rethrow_exception(ShareFailure);
        co_return QString(ShareAnswer);  // a copy: co_return moves from an lvalue
    }
    QCoro::Task<std::shared_ptr<brevinkart::DataRecord16>> GetSharedListAsync(QString identifier) override {
        AskedIdentifiers.append(identifier);
        if (SharedListFailure) std::rethrow_exception(SharedListFailure);
        co_return std::shared_ptr<brevinkart::DataRecord16>(SharedList);  // a copy: co_return moves from an lvalue
    }
    QCoro::Task<void> ClearAsync() override { co_await lists_->ClearAsync(); }

private:
    std::shared_ptr<brevinkart::IProductListService> lists_;
};

// Stores found by number; nothing else.
class FixedStoreList : public brevinkart::IStoreListService {
public:
    QList<std::shared_ptr<brevinkart::Store>> StoreList;

    std::optional<QList<std::shared_ptr<brevinkart::Store>>> Stores() const override { return StoreList; }
    std::shared_ptr<brevinkart::Store> FindById(int id) const override {
        for (const auto& store : StoreList)
            if (store->Id == id) return store;
        return nullptr;
    }
    brevinkart::GeoCoordinate MapPosition() const override { return {}; }
    void SetMapPosition(const brevinkart::GeoCoordinate&) override {}
    brevinkart::GeoCoordinate GetMapPosition() const override { return {}; }
    void ClearCache() override {}
    QCoro::Task<void> LoadAsync(bool) override { co_return; }
    QCoro::Task<void> LoadAsync(QString, bool) override { co_return; }
    bool SaveCache() override { return true; }
};

// Registers every service of the saved-list view models in `services`, over the database file
// `databasePath`. `api` and `apiClient` default to the scripted web service and a client that is
// never asked (sharing is scripted).
struct SavedListServices {
    SavedListServices(ViewModelServices& services, const QString& databasePath,
                      std::shared_ptr<brevinkart::IApiServiceA> webService = nullptr,
                      std::shared_ptr<brevinkart::IApiClient> apiClient = nullptr) {
        Settings = std::make_shared<brevinkart::DataRepositoryA<brevinkart::SettingsRecord>>(
            std::make_shared<toolkit::sqlite::LockedConnection>(databasePath),
            std::make_shared<toolkit::JsonSerializer>());
        if (!apiClient) apiClient = std::make_shared<brevinkart::ApiClient>(&Manager, nullptr);
        RealLists =
            std::make_shared<brevinkart::ProductListService>(Settings, apiClient, std::make_shared<NorthContext>());
        Lists = std::make_shared<ScriptedShareLists>(RealLists);
        Api = webService ? std::move(webService) : Scripted;
        CurrentList = std::make_shared<brevinkart::CurrentListService>(
            Lists, services.Log, [preferences = Preferences] { return preferences; });
        OpeningHours = std::make_shared<brevinkart::OpeningHoursService>(StoreList, services.Location);
        CampaignBadge = std::make_shared<brevinkart::CampaignBadgeSetting>(Settings, true);
        Mapper->Register<brevinkart::Product, brevinkart::ProductDetailsModel>();

        services.Register<brevinkart::SettingsStore>(Settings);
        services.Register<brevinkart::IProductListService>(Lists);
        services.Register<brevinkart::IApiServiceA>(Api);
        services.Register<brevinkart::CurrentListService>(CurrentList);
        services.Register<brevinkart::OpeningHoursService>(OpeningHours);
        services.Register<brevinkart::CampaignBadgeSetting>(CampaignBadge);
        services.Register<brevinkart::ScanService>(Scanner);
        services.Register<toolkit::IPermissionService>(Permissions);
        services.Register<toolkit::IToastNotifier>(Toasts);
        services.Register<brevinkart::ShareService>(Shares);
        services.Register<toolkit::ObjectMapper>(Mapper);
    }

    QNetworkAccessManager Manager;
    std::shared_ptr<brevinkart::SettingsStore> Settings;
    std::shared_ptr<brevinkart::ProductListService> RealLists;
    std::shared_ptr<ScriptedShareLists> Lists;
    std::shared_ptr<ScriptedProductApi> Scripted = std::make_shared<ScriptedProductApi>();
    std::shared_ptr<brevinkart::IApiServiceA> Api;
    std::shared_ptr<MemoryPreferences> Preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<brevinkart::CurrentListService> CurrentList;
    std::shared_ptr<FixedStoreList> StoreList = std::make_shared<FixedStoreList>();
    std::shared_ptr<brevinkart::OpeningHoursService> OpeningHours;
    std::shared_ptr<brevinkart::CampaignBadgeSetting> CampaignBadge;
    std::shared_ptr<FakeScanService> Scanner = std::make_shared<FakeScanService>();
    std::shared_ptr<FakePermissionService> Permissions = std::make_shared<FakePermissionService>();
    std::shared_ptr<RecordingToastNotifier> Toasts = std::make_shared<RecordingToastNotifier>();
    std::shared_ptr<RecordingShareService> Shares = std::make_shared<RecordingShareService>();
    std::shared_ptr<toolkit::ObjectMapper> Mapper = std::make_shared<toolkit::ObjectMapper>();
};

}  // namespace testsupport
