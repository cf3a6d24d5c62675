#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>
#include <optional>

#include "core/entities/DataRecord04.h"

namespace brevinkart {

// The information entries, kept in memory and in the object cache and fetched
// again only when missing, older than a day, or forced.
class ICachedListServiceA {
public:
    virtual ~ICachedListServiceA() = default;

    // Forgets the list and removes the cached copy.
    virtual void ClearCache() = 0;
    // The list held no longer counts as fresh: the next load fetches, forced
    // or not. A list that cannot keep a stale copy forgets it.
    virtual void MarkStale() { ClearCache(); }
    // The loaded list; nullopt while nothing is loaded.
    virtual std::optional<QList<std::shared_ptr<DataRecord04>>> Items() const = 0;
    // The first entry with that Id; null when none or nothing is loaded.
    virtual std::shared_ptr<DataRecord04> FindById(int id) const = 0;
    virtual QCoro::Task<void> LoadAsync(bool force) = 0;
    // Writes the loaded list to the object cache; false when nothing is loaded.
    virtual bool SaveCache() = 0;
};

}  // namespace brevinkart
