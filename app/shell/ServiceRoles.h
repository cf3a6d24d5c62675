#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "core/entities/DataRecord04.h"
#include "core/entities/GeoCoordinate.h"
#include "core/entities/Store.h"
#include "core/services/ProductListEntry.h"

namespace brevinkart {

// The operations the shell's small services use of services that live elsewhere (the saved
// product lists, the first cached list, the analytics tracker, the platform's preferences). Each
// is the narrow face the shell needs; the container set-up adapts the real services to them.

// What the shell asks of the cached store list service: its stores (absent until a list is
// loaded), a store by number, and the last map position kept with the list. The Store records
// are shared with the service, so distances written into them are seen by every reader.
class StoreListRole {
public:
    virtual ~StoreListRole() = default;

    virtual std::optional<QList<std::shared_ptr<Store>>> Stores() const = 0;
    virtual std::shared_ptr<Store> FindById(int id) const = 0;
    virtual GeoCoordinate MapPosition() const = 0;
    // Dropped by the service while no list is loaded.
    virtual void SetMapPosition(const GeoCoordinate& position) = 0;
};

// What the shell asks of the location service: the device's last known position ((0, 0) while
// none is known).
class DevicePositionRole {
public:
    virtual ~DevicePositionRole() = default;

    virtual GeoCoordinate Position() const = 0;
};

// The saved product lists: adds an entry to the named list, or raises its quantity.
class ProductListRole {
public:
    virtual ~ProductListRole() = default;
    virtual QCoro::Task<void> AddOrIncrementAsync(ProductListEntry entry, QString listName) = 0;
};

// The first cached list: its items (absent until loaded) and its load.
class CachedListRole {
public:
    virtual ~CachedListRole() = default;
    virtual std::optional<QList<std::shared_ptr<DataRecord04>>> Items() const = 0;
    virtual QCoro::Task<void> LoadAsync(bool force) = 0;
};

// The analytics tracker's event hit: a category code, an action, a label and an optional value.
class LogServiceRole {
public:
    virtual ~LogServiceRole() = default;
    virtual void TrackEvent(int category, const QString& action, const QString& label, std::optional<qint64> value) = 0;
};

// The platform's key-value preferences.
class PreferencesRole {
public:
    virtual ~PreferencesRole() = default;
    virtual bool Contains(const QString& key) const = 0;
    virtual QVariant Value(const QString& key) const = 0;
    virtual void SetValue(const QString& key, const QVariant& value) = 0;
    virtual void Remove(const QString& key) = 0;
};

}  // namespace brevinkart
