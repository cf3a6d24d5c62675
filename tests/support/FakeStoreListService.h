#pragma once

#include <QList>
#include <exception>
#include <memory>
#include <optional>

#include "core/services/IStoreListService.h"

namespace testsupport {

// A store list the test fills: `Stores` is what is loaded (nullopt: nothing
// yet). LoadAsync counts its calls and fails with `LoadFailure` when set;
// the map position is kept only while a list is loaded, as the real one does,
// and `MapPositionWrites` counts the writes it kept.
class FakeStoreListService : public brevinkart::IStoreListService {
public:
    std::optional<QList<std::shared_ptr<brevinkart::Store>>> StoreList;
    brevinkart::GeoCoordinate Position;
    std::exception_ptr LoadFailure;
    int Loads = 0;
    int MapPositionWrites = 0;

    void ClearCache() override { StoreList.reset(); }
    std::optional<QList<std::shared_ptr<brevinkart::Store>>> Stores() const override { return StoreList; }
    std::shared_ptr<brevinkart::Store> FindById(int storeId) const override {
        if (!StoreList) return nullptr;
        for (const auto& store : *StoreList)
            if (store->Id == storeId) return store;
        return nullptr;
    }
    brevinkart::GeoCoordinate MapPosition() const override { return Position; }
    void SetMapPosition(const brevinkart::GeoCoordinate& position) override {
        if (!StoreList) return;
        Position = position;
        ++MapPositionWrites;
    }
    brevinkart::GeoCoordinate GetMapPosition() const override { return Position; }
    QCoro::Task<void> LoadAsync(bool) override {
        ++Loads;
        if (LoadFailure) std::rethrow_exception(LoadFailure);
        co_return;
    }
    QCoro::Task<void> LoadAsync(QString, bool force) override { return LoadAsync(force); }
    bool SaveCache() override { return StoreList.has_value(); }
};

}  // namespace testsupport
