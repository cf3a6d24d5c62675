#pragma once

#include <QList>
#include <memory>
#include <optional>

#include "core/services/IStoreListService.h"

namespace testsupport {

// A loaded store list held in memory; loading does nothing.
class FakeStoreListService : public brevinkart::IStoreListService {
public:
    std::optional<QList<std::shared_ptr<brevinkart::Store>>> stores;
    brevinkart::GeoCoordinate mapPosition;
    int mapPositionWrites = 0;

    std::optional<QList<std::shared_ptr<brevinkart::Store>>> Stores() const override { return stores; }
    std::shared_ptr<brevinkart::Store> FindById(int id) const override {
        if (!stores) return nullptr;
        for (const auto& store : *stores)
            if (store->Id == id) return store;
        return nullptr;
    }
    brevinkart::GeoCoordinate MapPosition() const override { return mapPosition; }
    void SetMapPosition(const brevinkart::GeoCoordinate& position) override {
        if (!stores) return;
        mapPosition = position;
        ++mapPositionWrites;
    }
    brevinkart::GeoCoordinate GetMapPosition() const override { return mapPosition; }
    void ClearCache() override { stores.reset(); }
    QCoro::Task<void> LoadAsync(bool) override { co_return; }
    QCoro::Task<void> LoadAsync(QString, bool) override { co_return; }
    bool SaveCache() override { return stores.has_value(); }
};

}  // namespace testsupport
