#pragma once

#include <QCoroTask>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <utility>

#include "core/services/StoredValue.h"

namespace brevinkart {

// The store of typed settings values and whole lists under text keys. Every
// operation finishes its storage work before it returns: the awaitable forms
// come back already complete, and the synchronous forms let the UI thread read
// a setting without running an event loop.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Type-erased operations that implementations provide.
    virtual void SetStoredValue(const QString& key, const QVariant& value) = 0;
    // An invalid QVariant when the key is absent; StoredValueError naming the
    // key when the stored text does not read as `type`.
    virtual QVariant GetStoredValue(const QString& key, QMetaType type) = 0;
    virtual bool Exists(const QString& key) = 0;
    // Fails with std::out_of_range when the key is absent; nothing changes.
    virtual void RemoveValue(const QString& key) = 0;

    template <typename T>
    void SetValue(const QString& key, const T& value) {
        SetStoredValue(key, stored_value::ToVariant(value));
    }
    // The stored value, or exactly `defaultValue` when the key is absent.
    template <typename TValue>
    TValue GetValue(const QString& key, TValue defaultValue) {
        const QVariant stored = GetStoredValue(key, QMetaType::fromType<TValue>());
        return stored.isValid() ? stored.template value<TValue>() : std::move(defaultValue);
    }

    // The awaitable forms: complete when returned, with the result or the
    // failure.
    template <typename T>
    QCoro::Task<void> SetValueAsync(QString key, T value) {
        SetValue(key, value);
        co_return;
    }
    template <typename TValue>
    QCoro::Task<TValue> GetValueAsync(QString key, TValue defaultValue) {
        co_return GetValue(key, std::move(defaultValue));
    }
    QCoro::Task<bool> ExistsAsync(QString key) { co_return Exists(key); }
    QCoro::Task<void> RemoveValueAsync(QString key) {
        RemoveValue(key);
        co_return;
    }
};

}  // namespace brevinkart
