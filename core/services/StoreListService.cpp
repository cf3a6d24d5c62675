/*
 * Answers store queries from one cached list held in list_, and loads or saves only through it.
 * While list_ has nothing loaded, the getters give an empty answer and a new map position is
 * dropped.
 */
#include "core/services/StoreListService.h"

namespace brevinkart {

StoreListService::StoreListService(std::shared_ptr<ListSource<Store>> source, std::shared_ptr<ILocalObjectCache> cache,
                                   std::shared_ptr<RequestContext> context, std::shared_ptr<toolkit::IClock> clock)
    : context_(std::move(context)),
      list_(std::move(source), std::move(cache), std::move(clock), QString::fromLatin1(kCacheKey)) {
    if (!context_) throw std::invalid_argument("StoreListService needs a request context");
}

// No value means nothing is loaded, which differs from a loaded but empty list.
std::optional<QList<std::shared_ptr<Store>>> StoreListService::Stores() const {
    if (!list_.Loaded()) return std::nullopt;
    return list_.Loaded()->Items;
}

std::shared_ptr<Store> StoreListService::FindById(int storeId) const {
    if (!list_.Loaded()) return nullptr;
    for (const auto& store : list_.Loaded()->Items) {
        // Null entries are skipped; with duplicate ids the first wins.
        if (store && store->Id == storeId) return store;
    }
    return nullptr;
}

GeoCoordinate StoreListService::MapPosition() const {
    return list_.Loaded() ? list_.Loaded()->Position : GeoCoordinate{};
}

void StoreListService::SetMapPosition(const GeoCoordinate& position) {
    if (!list_.Loaded()) return;
    list_.Loaded()->Position = position;
    // The position is a field of the cached object, so it is saved together with the stores.
    list_.SaveCache();
}

// ContextB is read anew at each call, so a change takes effect with the next load.
QCoro::Task<void> StoreListService::LoadAsync(bool force) { return LoadAsync(context_->ContextB(), force); }

QCoro::Task<void> StoreListService::LoadAsync(QString context, bool force) {
    return list_.LoadAsync(std::move(context), force);
}

}  // namespace brevinkart
