/*
 * Puts the ICachedListServiceA interface over a CachedList of DataRecord04, adding only the
 * look-ups and the request context that each load reads.
 */
#pragma once

#include <memory>

#include "core/services/CachedList.h"
#include "core/services/ICachedListServiceA.h"
#include "core/services/RequestContext.h"
#include "core/services/TimestampedList.h"

namespace brevinkart {

// The information entries of the user's language (ContextA).
class CachedListServiceA : public ICachedListServiceA {
public:
    // The one key of the whole list in the object cache; a copy stored under another key is not
    // found.
    static constexpr const char* kCacheKey = "cached-list/entries";

    // A null source, cache or context throws std::invalid_argument, while a null clock is replaced
    // by the system clock.
    CachedListServiceA(std::shared_ptr<ListSource<DataRecord04>> source, std::shared_ptr<ILocalObjectCache> cache,
                       std::shared_ptr<RequestContext> context, std::shared_ptr<toolkit::IClock> clock = nullptr);

    void ClearCache() override { list_.ClearCache(); }
    // Keeps the entries readable until the next fetch replaces them.
    void MarkStale() override { list_.MarkStale(); }
    std::optional<QList<std::shared_ptr<DataRecord04>>> Items() const override;
    std::shared_ptr<DataRecord04> FindById(int id) const override;
    QCoro::Task<void> LoadAsync(bool force) override;
    bool SaveCache() override { return list_.SaveCache(); }

private:
    // Not null once the constructor has finished, so LoadAsync uses it unchecked.
    std::shared_ptr<RequestContext> context_;
    detail::CachedList<TimestampedList, DataRecord04> list_;
};

}  // namespace brevinkart
