#pragma once

#include <QCoroFuture>
#include <QList>
#include <QPromise>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "core/services/IStoreListService.h"

namespace testsupport {

// A store list the test fills: `Stores` is what is loaded (nullopt: nothing
// yet). LoadAsync counts its calls, waits while `Hold` is set until Release,
// fails with `LoadFailure` when set, and otherwise puts `Fetched` (when set)
// in place as the list a fetch brought; `Stale` counts MarkStale calls. The
// map position is kept only while a list is loaded, as the real one does,
// and `MapPositionWrites` counts the writes it kept.
class FakeStoreListService : public brevinkart::IStoreListService {
public:
    std::optional<QList<std::shared_ptr<brevinkart::Store>>> StoreList;
    brevinkart::GeoCoordinate Position;
    std::optional<QList<std::shared_ptr<brevinkart::Store>>> Fetched;
    std::exception_ptr LoadFailure;
    bool Hold = false;
    int Loads = 0;
    int Stale = 0;

    // Lets every held load go on.
    void Release() {
        auto gates = std::move(gates_);
        for (auto& gate : gates) gate->finish();
    }
    int MapPositionWrites = 0;

    void ClearCache() override { StoreList.reset(); }
    void MarkStale() override { ++Stale; }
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
        if (Hold) {
            auto gate = std::make_shared<QPromise<void>>();
            gate->start();
            gates_.push_back(gate);
            QFuture<void> released = gate->future();
            co_await released;
        }
        if (LoadFailure) std::rethrow_exception(LoadFailure);
        if (Fetched) StoreList = Fetched;
    }
    QCoro::Task<void> LoadAsync(QString, bool force) override { return LoadAsync(force); }
    bool SaveCache() override { return StoreList.has_value(); }

private:
    std::vector<std::shared_ptr<QPromise<void>>> gates_;
};

}  // namespace testsupport
