#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>
#include <exception>
#include <stdexcept>

#include "core/services/SettingsStore.h"

namespace testsupport {

// Settings kept in memory. Every write is recorded in order (key, value as
// stored); with `WriteFailure` set a write fails after being recorded and
// stores nothing.
class MemorySettingsStore : public brevinkart::SettingsStore {
public:
    QMap<QString, QVariant> Values;
    QList<QPair<QString, QVariant>> Writes;
    std::exception_ptr WriteFailure;

    void SetStoredValue(const QString& key, const QVariant& value) override {
        Writes.append({key, value});
        if (WriteFailure) std::rethrow_exception(WriteFailure);
        Values.insert(key, value);
    }
    QVariant GetStoredValue(const QString& key, QMetaType) override { return Values.value(key); }
    bool Exists(const QString& key) override { return Values.contains(key); }
    void RemoveValue(const QString& key) override {
        if (!Values.remove(key)) throw std::out_of_range("no such key");
    }

    // The stored value of type T under `key`; T{} when there is none.
    template <typename T>
    T Get(const QString& key) const {
        return Values.value(key).template value<T>();
    }
};

}  // namespace testsupport
