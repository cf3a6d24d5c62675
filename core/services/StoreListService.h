/*
 * Puts the store-list interface over one CachedList, whose cached object carries both the stores
 * and the map position. Clearing, marking stale, loading and saving are handed to that list, so it
 * is the state the methods share; the request context only supplies the default argument for
 * loading.
 */
#pragma once

#include <memory>

#include "core/services/CachedList.h"
#include "core/services/IStoreListService.h"
#include "core/services/RequestContext.h"
#include "core/services/StoreListCache.h"

namespace brevinkart {

// The stores of the user's region (ContextB) and the last store-map position.
class StoreListService : public IStoreListService {
public:
    static constexpr const char* kCacheKey = "cached-list/stores";

    // Throws std::invalid_argument on a null context; the other pointers go on to list_ as they
    // are.
    StoreListService(std::shared_ptr<ListSource<Store>> source, std::shared_ptr<ILocalObjectCache> cache,
                     std::shared_ptr<RequestContext> context, std::shared_ptr<toolkit::IClock> clock = nullptr);

    void ClearCache() override { list_.ClearCache(); }
    // Keeps the stores readable until the next fetch replaces them.
    void MarkStale() override { list_.MarkStale(); }
    std::optional<QList<std::shared_ptr<Store>>> Stores() const override;
    std::shared_ptr<Store> FindById(int storeId) const override;
    GeoCoordinate MapPosition() const override;
    void SetMapPosition(const GeoCoordinate& position) override;
    GeoCoordinate GetMapPosition() const override { return MapPosition(); }
    QCoro::Task<void> LoadAsync(bool force) override;
    // Loads for the given context instead of the request context's ContextB.
    QCoro::Task<void> LoadAsync(QString context, bool force) override;
    bool SaveCache() override { return list_.SaveCache(); }

private:
    std::shared_ptr<RequestContext> context_;
    detail::CachedList<StoreListCache, Store> list_;
};

}  // namespace brevinkart
