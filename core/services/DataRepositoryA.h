#pragma once

#include <QString>
#include <concepts>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/services/SettingsStore.h"
#include "toolkit/json/ITextSerializer.h"
#include "toolkit/sqlite/LockedConnection.h"

namespace brevinkart {

// A record type of a key-value repository: a key text and the serializer's
// text of the stored object, with a primary key declared on the record.
template <typename T>
concept IKeyedTextRecord = std::default_initializable<T> && requires(T record) {
    { record.Key } -> std::convertible_to<QString>;
    { record.Value } -> std::convertible_to<QString>;
    T::staticMetaObject;
};

namespace detail {

// The key-value repository behind DataRepositoryA and DataRepositoryB: one
// table of T on a shared locked connection, every operation one step under
// the connection's lock (a write one write transaction), done before it
// returns. Storage failures are toolkit::sqlite::StorageError naming the file
// and the key.
template <IKeyedTextRecord T>
class KeyedTextRepository : public SettingsStore {
public:
    KeyedTextRepository(std::shared_ptr<toolkit::sqlite::LockedConnection> connection,
                        std::shared_ptr<const toolkit::ITextSerializer> serializer)
        : connection_(std::move(connection)), serializer_(std::move(serializer)) {
        if (!connection_ || !serializer_)
            throw std::invalid_argument("A repository needs a connection and a serializer");
        connection_->CreateTable<T>();
    }

    void SetStoredValue(const QString& key, const QVariant& value) override {
        const QString text = serializer_->Serialize(value);
        auto guard = connection_->LockForKey(key);
        // Look-up and write in one write transaction: another connection on
        // the file cannot add or remove the key in between.
        connection_->RunInTransaction([&] {
            if (auto row = Find(key)) {
                row->Value = text;
                connection_->Update(*row);
            } else {
                T created;
                created.Key = key;
                created.Value = text;
                connection_->Insert(created);
            }
        });
    }

    QVariant GetStoredValue(const QString& key, QMetaType type) override {
        std::optional<T> row;
        {
            auto guard = connection_->LockForKey(key);
            row = Find(key);
        }
        if (!row) return {};
        try {
            return serializer_->Deserialize(row->Value, type);
        } catch (const std::exception& error) {
            throw StoredValueError(key, QString::fromUtf8(type.name()), QString::fromUtf8(error.what()));
        }
    }

    bool Exists(const QString& key) override {
        auto guard = connection_->LockForKey(key);
        return Find(key).has_value();
    }

    void RemoveValue(const QString& key) override {
        auto guard = connection_->LockForKey(key);
        connection_->RunInTransaction([&] {
            if (!Find(key)) throw std::out_of_range("No value is stored under this key");
            connection_->Execute(DeleteSql(), {key});
        });
    }

private:
    // Keys compare exactly (SQLite's binary text comparison).
    std::optional<T> Find(const QString& key) {
        return connection_->FindWhere<T>(QStringLiteral("\"Key\" = ?"), {key});
    }
    static QString DeleteSql() {
        return QStringLiteral("DELETE FROM %1 WHERE \"Key\" = ?")
            .arg(toolkit::sqlite::TableMapping::Quote(toolkit::sqlite::TableMapping::Of<T>().TableName()));
    }

    std::shared_ptr<toolkit::sqlite::LockedConnection> connection_;
    std::shared_ptr<const toolkit::ITextSerializer> serializer_;
};

}  // namespace detail

// A key-value repository over its own table of T on a shared locked
// connection; the application's SettingsStore.
template <IKeyedTextRecord T>
class DataRepositoryA : public detail::KeyedTextRepository<T> {
public:
    using detail::KeyedTextRepository<T>::KeyedTextRepository;
};

}  // namespace brevinkart
