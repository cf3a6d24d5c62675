/*
 * Serves a time-stamped list of shared entries by handing the loading and caching to a CachedList.
 * LoadAsync must finish before the synchronous look-ups find anything.
 */
#include "core/services/CachedListServiceA.h"

namespace brevinkart {

Q_LOGGING_CATEGORY(lcCachedLists, "brevinkart.core.cachedlists")

CachedListServiceA::CachedListServiceA(std::shared_ptr<ListSource<DataRecord04>> source,
                                       std::shared_ptr<ILocalObjectCache> cache,
                                       std::shared_ptr<RequestContext> context, std::shared_ptr<toolkit::IClock> clock)
    : context_(std::move(context)),
      list_(std::move(source), std::move(cache), std::move(clock), QString::fromLatin1(kCacheKey)) {
    if (!context_) throw std::invalid_argument("CachedListServiceA needs a request context");
}

std::optional<QList<std::shared_ptr<DataRecord04>>> CachedListServiceA::Items() const {
    // No value means nothing is loaded, while a loaded list without entries comes back as an empty
    // list.
    if (!list_.Loaded()) return std::nullopt;
    return list_.Loaded()->Items;
}

// Scans in list order, so the first of several equal ids wins. The caller gets the shared object
// itself, and changes to it show in the held list.
std::shared_ptr<DataRecord04> CachedListServiceA::FindById(int id) const {
    if (!list_.Loaded()) return nullptr;
    for (const auto& item : list_.Loaded()->Items) {
        if (item && item->Id == id) return item;
    }
    return nullptr;
}

QCoro::Task<void> CachedListServiceA::LoadAsync(bool force) { co_await list_.LoadAsync(context_->ContextA(), force); }

}  // namespace brevinkart
