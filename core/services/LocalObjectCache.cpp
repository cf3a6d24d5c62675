/*
 * Keeps values as text in one table, a row per key: writes serialize the value before touching the
 * row, reads fetch the row and turn its text back into the requested type. Each synchronous
 * operation has an asynchronous twin that leaves the row work to async_ and reports its outcome
 * the same way. Both replace operations go through ReplaceRow, because they need two statements to
 * act as one.
 */
#include "core/services/LocalObjectCache.h"

#include <stdexcept>

namespace brevinkart {

namespace {

// Removes the key's row and stores the record in its place, in one write
// transaction: a reader on another connection sees the old value or the new
// one, never none, and a store that fails leaves the old value in place.
bool ReplaceRow(toolkit::sqlite::LockedConnection& connection, const CacheRecord& record) {
    // Taken before the transaction and released on return, so the key stays locked until the
    // transaction has ended.
    auto guard = connection.LockForKey(record.Key);
    bool replaced = false;
    connection.RunInTransaction([&] {
        // The delete doubles as the test for existence: for a key without a row it reports 0,
        // nothing is inserted and the result stays false. This is what sets a replace apart from
        // SetValue, which also creates rows.
        if (connection.Delete<CacheRecord>(record.Key) != 1) return;
        replaced = connection.InsertOrReplace(record) == 1;
    });
    return replaced;
}

}  // namespace

// async_ gets a callback rather than a pointer to this object, because weak_from_this() is still
// empty while the constructor runs; ownership can only be looked up later, when Self() is called.
LocalObjectCache::LocalObjectCache(const QString& databasePath,
                                   std::shared_ptr<const toolkit::ITextSerializer> serializer)
    : LockedConnection(databasePath), serializer_(std::move(serializer)), async_([this] { return Self(); }) {
    if (!serializer_) throw std::invalid_argument("LocalObjectCache needs a text serializer");
    CreateTable<CacheRecord>();
}

std::shared_ptr<toolkit::sqlite::LockedConnection> LocalObjectCache::Self() {
    // Owned by a shared pointer (as the container makes it): background work
    // keeps the cache alive. Otherwise the owner keeps it alive while tasks run.
    if (auto owned = weak_from_this().lock()) return owned;
    // The aliasing constructor with an empty owner gives a non-null pointer that counts no
    // references and deletes nothing.
    return std::shared_ptr<LockedConnection>(std::shared_ptr<LockedConnection>(), this);
}

QString LocalObjectCache::Serialize(const QVariant& value) const { return serializer_->Serialize(value); }

QVariant LocalObjectCache::Deserialize(const CacheRecord* record, QMetaType type) const {
    if (!record) return {};
    try {
        return serializer_->Deserialize(record->Value, type);
    } catch (const std::exception& error) {
        // Adds the key and the wanted type to the serializer's message; exceptions not derived
        // from std::exception pass through unchanged.
        throw StoredValueError(record->Key, QString::fromUtf8(type.name()), QString::fromUtf8(error.what()));
    }
}

bool LocalObjectCache::Remove(const QString& key) { return Delete<CacheRecord>(key) == 1; }

// Keys without a row do not affect the result. An exception ends the loop, with the earlier keys
// already removed.
bool LocalObjectCache::RemoveAll(const QStringList& keys) {
    for (const QString& key : keys) Remove(key);
    return true;
}

bool LocalObjectCache::FlushAll() {
    DeleteAll<CacheRecord>();
    return true;
}

QVariant LocalObjectCache::GetValue(const QString& key, QMetaType type) {
    const auto record = Find<CacheRecord>(key);
    return Deserialize(record ? &*record : nullptr, type);
}

bool LocalObjectCache::AddValue(const QString& key, const QVariant& value) {
    return Insert(CacheRecord(key, Serialize(value))) == 1;
}

bool LocalObjectCache::SetValue(const QString& key, const QVariant& value) {
    return InsertOrReplace(CacheRecord(key, Serialize(value))) == 1;
}

bool LocalObjectCache::ReplaceValue(const QString& key, const QVariant& value) {
    return ReplaceRow(*this, CacheRecord(key, Serialize(value)));
}

// The key is taken by value: a reference could dangle once the coroutine is suspended.
QCoro::Task<bool> LocalObjectCache::RemoveAsync(QString key) {
    const int deleted = co_await async_.DeleteAsync<CacheRecord>(key);
    co_return deleted == 1;
}

QCoro::Task<bool> LocalObjectCache::RemoveAllAsync(QStringList keys) {
    std::vector<QCoro::Task<bool>> removals;
    // QCoro tasks start when called, so the removals are all under way before the first one is
    // awaited.
    for (const QString& key : keys) removals.push_back(RemoveAsync(key));
    std::exception_ptr failure;
    for (auto& removal : removals) {
        try {
            co_await std::move(removal);
        } catch (...) {
            // Keeps the first failure in key order and goes on waiting. With keys a, b, c and a
            // failing b, c is still awaited before b's error is thrown.
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
    co_return true;
}

QCoro::Task<bool> LocalObjectCache::FlushAllAsync() {
    co_await async_.DeleteAllAsync<CacheRecord>();
    co_return true;
}

QCoro::Task<QVariant> LocalObjectCache::GetValueAsync(QString key, QMetaType type) {
    const auto record = co_await async_.FindAsync<CacheRecord>(key);
    co_return Deserialize(record ? &*record : nullptr, type);
}

QCoro::Task<bool> LocalObjectCache::AddValueAsync(QString key, QVariant value) {
    CacheRecord record(key, Serialize(value));
    const int inserted = co_await async_.InsertAsync(std::move(record));
    co_return inserted == 1;
}

QCoro::Task<bool> LocalObjectCache::SetValueAsync(QString key, QVariant value) {
    CacheRecord record(key, Serialize(value));
    const int written = co_await async_.InsertOrReplaceAsync(std::move(record));
    co_return written == 1;
}

QCoro::Task<bool> LocalObjectCache::ReplaceValueAsync(QString key, QVariant value) {
    // Written first: a value without a text form must fail before anything
    // is stored.
    CacheRecord record(key, Serialize(value));
    // The lambda owns the record, so the worker does not depend on this coroutine's locals.
    auto replace = async_.RunAsync([record = std::move(record)](toolkit::sqlite::LockedConnection& connection) {
        return ReplaceRow(connection, record);
    });
    const bool replaced = co_await std::move(replace);
    co_return replaced;
}

}  // namespace brevinkart
