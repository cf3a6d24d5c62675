#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/services/StoredValue.h"
#include "toolkit/NotImplementedError.h"

namespace brevinkart {

// The application's persistent store of whole objects under text keys. Each
// object is kept as its serializer text; reads give the object back as the
// asked type, or the type's default (null, 0, false) when the key is absent.
// Nothing expires: callers judge staleness from time stamps inside their
// objects. Storage and serializer errors propagate to the caller (a storage
// failure of the SQLite cache as toolkit::sqlite::StorageError naming the file
// and the key).
//
// The generic operations are templates over the virtual, type-erased ones
// below (values travel as QVariant), so fakes implement only those.
class ILocalObjectCache {
public:
    virtual ~ILocalObjectCache() = default;

    // True when exactly one row was deleted.
    virtual bool Remove(const QString& key) = 0;
    // Removes each key in order; absent keys are skipped. Always true.
    virtual bool RemoveAll(const QStringList& keys) = 0;
    // Deletes every row. Always true.
    virtual bool FlushAll() = 0;
    // The stored value as `type`; an invalid QVariant when the key is absent.
    virtual QVariant GetValue(const QString& key, QMetaType type) = 0;
    // Inserts a new row: a stored key fails with the storage's constraint error.
    virtual bool AddValue(const QString& key, const QVariant& value) = 0;
    // Inserts or overwrites.
    virtual bool SetValue(const QString& key, const QVariant& value) = 0;
    // Overwrites only a stored key; false (and nothing stored) otherwise. One
    // step: readers see the old value or the new one, and a failure keeps the
    // old one.
    virtual bool ReplaceValue(const QString& key, const QVariant& value) = 0;

    virtual QCoro::Task<bool> RemoveAsync(QString key) = 0;
    virtual QCoro::Task<bool> RemoveAllAsync(QStringList keys) = 0;
    virtual QCoro::Task<bool> FlushAllAsync() = 0;
    virtual QCoro::Task<QVariant> GetValueAsync(QString key, QMetaType type) = 0;
    virtual QCoro::Task<bool> AddValueAsync(QString key, QVariant value) = 0;
    virtual QCoro::Task<bool> SetValueAsync(QString key, QVariant value) = 0;
    virtual QCoro::Task<bool> ReplaceValueAsync(QString key, QVariant value) = 0;

    template <typename T>
    T Get(const QString& key) {
        return stored_value::FromVariant<T>(GetValue(key, QMetaType::fromType<T>()));
    }
    template <typename T>
    bool Add(const QString& key, const T& value) {
        return AddValue(key, stored_value::ToVariant(value));
    }
    template <typename T>
    bool Set(const QString& key, const T& value) {
        return SetValue(key, stored_value::ToVariant(value));
    }
    template <typename T>
    bool Replace(const QString& key, const T& value) {
        return ReplaceValue(key, stored_value::ToVariant(value));
    }

    // Each key in order. Keys of records, pointers and texts that are absent or
    // read back as null are left out; numbers and flags are always present. A
    // key given twice (and kept) fails with std::invalid_argument.
    template <typename T>
    std::map<QString, T> GetAll(const QStringList& keys) {
        std::map<QString, T> values;
        for (const QString& key : keys) AddFound(values, key, GetValue(key, QMetaType::fromType<T>()));
        return values;
    }
    template <typename T>
    void SetAll(const std::map<QString, T>& values) {
        for (const auto& [key, value] : values) Set(key, value);
    }

    template <typename T>
    QCoro::Task<T> GetAsync(QString key) {
        const QVariant stored = co_await GetValueAsync(std::move(key), QMetaType::fromType<T>());
        co_return stored_value::FromVariant<T>(stored);
    }
    template <typename T>
    QCoro::Task<bool> AddAsync(QString key, const T& value) {
        return AddValueAsync(std::move(key), stored_value::ToVariant(value));
    }
    template <typename T>
    QCoro::Task<bool> SetAsync(QString key, const T& value) {
        return SetValueAsync(std::move(key), stored_value::ToVariant(value));
    }
    template <typename T>
    QCoro::Task<bool> ReplaceAsync(QString key, const T& value) {
        return ReplaceValueAsync(std::move(key), stored_value::ToVariant(value));
    }
    // Reads one key after the other, as GetAll.
    template <typename T>
    QCoro::Task<std::map<QString, T>> GetAllAsync(QStringList keys) {
        std::map<QString, T> values;
        for (const QString& key : keys) {
            const QVariant stored = co_await GetValueAsync(key, QMetaType::fromType<T>());
            AddFound(values, key, stored);
        }
        co_return values;
    }
    // Starts every write at once and completes when all have.
    template <typename T>
    QCoro::Task<void> SetAllAsync(std::map<QString, T> values) {
        std::vector<QCoro::Task<bool>> writes;
        for (const auto& [key, value] : values) writes.push_back(SetAsync(key, value));
        std::exception_ptr failure;
        for (auto& write : writes) {
            try {
                co_await std::move(write);
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        }
        if (failure) std::rethrow_exception(failure);
    }

    // Expiring entries are not supported: these always fail with
    // toolkit::NotImplementedError (the awaitable ones when awaited) and store
    // nothing.
    template <typename T>
    bool Add(const QString&, const T&, const QDateTime&) {
        throw toolkit::NotImplementedError("Add with an expiry time");
    }
    template <typename T>
    bool Add(const QString&, const T&, std::chrono::milliseconds) {
        throw toolkit::NotImplementedError("Add with an expiry span");
    }
    template <typename T>
    bool Set(const QString&, const T&, const QDateTime&) {
        throw toolkit::NotImplementedError("Set with an expiry time");
    }
    template <typename T>
    bool Set(const QString&, const T&, std::chrono::milliseconds) {
        throw toolkit::NotImplementedError("Set with an expiry span");
    }
    template <typename T>
    bool Replace(const QString&, const T&, const QDateTime&) {
        throw toolkit::NotImplementedError("Replace with an expiry time");
    }
    template <typename T>
    bool Replace(const QString&, const T&, std::chrono::milliseconds) {
        throw toolkit::NotImplementedError("Replace with an expiry span");
    }
    template <typename T>
    QCoro::Task<bool> AddAsync(QString, T, QDateTime) {
        throw toolkit::NotImplementedError("AddAsync with an expiry time");
        co_return false;
    }
    template <typename T>
    QCoro::Task<bool> AddAsync(QString, T, std::chrono::milliseconds) {
        throw toolkit::NotImplementedError("AddAsync with an expiry span");
        co_return false;
    }
    template <typename T>
    QCoro::Task<bool> SetAsync(QString, T, QDateTime) {
        throw toolkit::NotImplementedError("SetAsync with an expiry time");
        co_return false;
    }
    template <typename T>
    QCoro::Task<bool> SetAsync(QString, T, std::chrono::milliseconds) {
        throw toolkit::NotImplementedError("SetAsync with an expiry span");
        co_return false;
    }
    template <typename T>
    QCoro::Task<bool> ReplaceAsync(QString, T, QDateTime) {
        throw toolkit::NotImplementedError("ReplaceAsync with an expiry time");
        co_return false;
    }
    template <typename T>
    QCoro::Task<bool> ReplaceAsync(QString, T, std::chrono::milliseconds) {
        throw toolkit::NotImplementedError("ReplaceAsync with an expiry span");
        co_return false;
    }

private:
    template <typename T>
    static void AddFound(std::map<QString, T>& values, const QString& key, const QVariant& stored) {
        if constexpr (!stored_value::kIsPlainValue<T>) {
            if (!stored.isValid()) return;
        }
        T value = stored_value::FromVariant<T>(stored);
        if (stored_value::IsNull(value)) return;
        if (!values.emplace(key, std::move(value)).second)
            throw std::invalid_argument(QStringLiteral("The key \"%1\" is given twice").arg(key).toStdString());
    }
};

}  // namespace brevinkart
