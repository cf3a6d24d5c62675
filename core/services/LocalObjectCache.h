#pragma once

#include <memory>

#include "core/services/CacheRecord.h"
#include "core/services/ILocalObjectCache.h"
#include "toolkit/json/ITextSerializer.h"
#include "toolkit/sqlite/AsyncConnection.h"
#include "toolkit/sqlite/LockedConnection.h"

namespace brevinkart {

// The object cache over one SQLite table of CacheRecord rows, on a connection
// of its own (several caches may be open on one file at once). Synchronous
// operations run on the caller's thread; asynchronous ones run on a worker
// thread under the connection's lock and resume on the caller's thread.
// Serializing and reading back happen on the caller's thread.
class LocalObjectCache : public toolkit::sqlite::LockedConnection, public ILocalObjectCache {
public:
    // Opens the database file (failing with a message naming it) and creates
    // the cache table unless it exists.
    LocalObjectCache(const QString& databasePath, std::shared_ptr<const toolkit::ITextSerializer> serializer);

    // The cache's typed read, not the connection's read of a row.
    using ILocalObjectCache::Get;

    bool Remove(const QString& key) override;
    bool RemoveAll(const QStringList& keys) override;
    bool FlushAll() override;
    QVariant GetValue(const QString& key, QMetaType type) override;
    bool AddValue(const QString& key, const QVariant& value) override;
    bool SetValue(const QString& key, const QVariant& value) override;
    bool ReplaceValue(const QString& key, const QVariant& value) override;

    QCoro::Task<bool> RemoveAsync(QString key) override;
    QCoro::Task<bool> RemoveAllAsync(QStringList keys) override;
    QCoro::Task<bool> FlushAllAsync() override;
    QCoro::Task<QVariant> GetValueAsync(QString key, QMetaType type) override;
    QCoro::Task<bool> AddValueAsync(QString key, QVariant value) override;
    QCoro::Task<bool> SetValueAsync(QString key, QVariant value) override;
    QCoro::Task<bool> ReplaceValueAsync(QString key, QVariant value) override;

protected:
    // The text stored for a value (by default the serializer's).
    virtual QString Serialize(const QVariant& value) const;
    // The value of a row as `type`; an invalid QVariant for no row. A text
    // that does not read as `type` fails with StoredValueError naming the key.
    virtual QVariant Deserialize(const CacheRecord* record, QMetaType type) const;

private:
    std::shared_ptr<LockedConnection> Self();

    std::shared_ptr<const toolkit::ITextSerializer> serializer_;
    toolkit::sqlite::AsyncConnection async_;
};

}  // namespace brevinkart
