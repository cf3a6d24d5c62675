#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "core/entities/GeoCoordinate.h"
#include "core/entities/Store.h"

namespace brevinkart {

// The stores of the user's region, kept in memory and in the object cache and
// fetched again only when missing, older than a day, or forced; beside them
// the last position shown on the store map.
class IStoreListService {
public:
    virtual ~IStoreListService() = default;

    virtual void ClearCache() = 0;
    // The list held no longer counts as fresh: the next load fetches, forced
    // or not. A list that cannot keep a stale copy forgets it.
    virtual void MarkStale() { ClearCache(); }
    // The loaded stores; nullopt while nothing is loaded.
    virtual std::optional<QList<std::shared_ptr<Store>>> Stores() const = 0;
    // The first store with that number; null when none or nothing is loaded.
    virtual std::shared_ptr<Store> FindById(int storeId) const = 0;
    // The last map position; (0, 0) while nothing is loaded and after every
    // fetch of the list.
    virtual GeoCoordinate MapPosition() const = 0;
    // Kept with the loaded list (and cached with it); dropped while nothing is
    // loaded.
    virtual void SetMapPosition(const GeoCoordinate& position) = 0;
    virtual GeoCoordinate GetMapPosition() const = 0;
    // Loads the stores of the request context's region.
    virtual QCoro::Task<void> LoadAsync(bool force) = 0;
    virtual QCoro::Task<void> LoadAsync(QString context, bool force) = 0;
    virtual bool SaveCache() = 0;
};

}  // namespace brevinkart
