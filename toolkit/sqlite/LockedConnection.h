#pragma once

#include <SQLiteCpp/Database.h>

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/sqlite/StorageError.h"
#include "toolkit/sqlite/TableMapping.h"

struct sqlite3_stmt;

namespace toolkit::sqlite {

// One SQLite connection and the lock that serialises its statements. Every
// operation takes the lock itself; hold `Lock()` to make several operations
// one step that no other thread can interleave with. The lock is recursive,
// so operations may be called while holding it.
//
// The file is opened in WAL mode with a 5-second busy timeout, so several
// connections on one file (one per store) wait for each other instead of
// failing with "database is locked". Write transactions start IMMEDIATE for
// the same reason: a deferred transaction that reads and then writes cannot
// wait for a competing writer.
//
// Failures of SQLite propagate as StorageError (an SQLite::Exception with
// SQLite's result code, e.g. SQLITE_CONSTRAINT for a duplicate primary key),
// naming the file and the key the work was about: the primary key of a
// record written, found or deleted, or the key given to LockForKey.
class LockedConnection : public std::enable_shared_from_this<LockedConnection> {
public:
    using Guard = std::unique_lock<std::recursive_mutex>;
    static constexpr int kBusyTimeoutMs = 5000;

    // The lock, naming `key` in every failure until it ends; see LockForKey.
    class KeyGuard {
    public:
        KeyGuard(LockedConnection& connection, QString key)
            : guard_(connection.Lock()), connection_(connection), previous_(std::exchange(connection.key_, key)) {}
        ~KeyGuard() { connection_.key_ = std::move(previous_); }
        KeyGuard(const KeyGuard&) = delete;
        KeyGuard& operator=(const KeyGuard&) = delete;

    private:
        Guard guard_;
        LockedConnection& connection_;
        QString previous_;
    };

    // Opens (and creates) the database file. A file that cannot be opened or
    // is not a database fails here with a std::runtime_error naming the file.
    explicit LockedConnection(const QString& databasePath);
    virtual ~LockedConnection();
    LockedConnection(const LockedConnection&) = delete;
    LockedConnection& operator=(const LockedConnection&) = delete;

    [[nodiscard]] Guard Lock() const { return Guard(mutex_); }
    // As Lock(), for work on one key made of several operations: a failure
    // raised while the guard lives names `key` (unless the failing operation
    // names a primary key of its own).
    [[nodiscard]] KeyGuard LockForKey(const QString& key) { return KeyGuard(*this, key); }
    const QString& DatabasePath() const { return path_; }

    // Creates the table of T and its indexes unless they exist.
    template <typename T>
    void CreateTable() {
        CreateTable(TableMapping::Of<T>());
    }
    void CreateTable(const TableMapping& mapping);

    // Each returns the number of rows changed.
    template <typename T>
    int Insert(const T& record) {
        const auto& mapping = TableMapping::Of<T>();
        return Write(mapping, mapping.InsertSql(), &record, WriteShape::AllColumns);
    }
    template <typename T>
    int InsertOrReplace(const T& record) {
        const auto& mapping = TableMapping::Of<T>();
        return Write(mapping, mapping.InsertOrReplaceSql(), &record, WriteShape::AllColumns);
    }
    // Inserts every record in one transaction: all or none. The lock is
    // taken and the statement looked up once for the whole batch.
    template <typename T>
    int InsertAll(const std::vector<T>& records, bool orReplace = false) {
        const auto& mapping = TableMapping::Of<T>();
        const std::string& sql = orReplace ? mapping.InsertOrReplaceSql() : mapping.InsertSql();
        int changed = 0;
        RunInTransaction([&] {
            sqlite3_stmt* statement = Prepare(sql);
            for (const T& record : records) changed += WriteRow(statement, mapping, &record, WriteShape::AllColumns);
        });
        return changed;
    }
    // Updates the row with the record's primary key (0 when there is none).
    template <typename T>
    int Update(const T& record) {
        const auto& mapping = TableMapping::Of<T>();
        mapping.PrimaryKey();
        if (mapping.UpdateSql().empty()) return 0;
        return Write(mapping, mapping.UpdateSql(), &record, WriteShape::KeyLast);
    }
    template <typename T>
    int Delete(const QVariant& primaryKey) {
        const auto& mapping = TableMapping::Of<T>();
        mapping.PrimaryKey();
        return Run(mapping.DeleteSql(), {primaryKey}, primaryKey);
    }
    template <typename T>
    int DeleteAll() {
        return Execute(TableMapping::Of<T>().DeleteAllSql(), {});
    }

    template <typename T>
    std::optional<T> Find(const QVariant& primaryKey) {
        const auto& mapping = TableMapping::Of<T>();
        mapping.PrimaryKey();
        std::optional<T> found;
        ReadRows(mapping, mapping.FindSql(), {primaryKey}, &EmplaceOptional<T>, &found, primaryKey);
        return found;
    }
    // As Find, but a missing row throws std::out_of_range naming table and key.
    template <typename T>
    T Get(const QVariant& primaryKey) {
        auto found = Find<T>(primaryKey);
        if (!found) ThrowNotFound(TableMapping::Of<T>(), primaryKey);
        return std::move(*found);
    }

    // Rows of T in table order, optionally filtered by an SQL condition whose
    // values are `?` parameters bound from `args` (never pasted into the text):
    //   Query<Item>("Name = ? AND Price < ?", {name, limit})
    template <typename T>
    std::vector<T> Query(const QString& condition = {}, const QVariantList& args = {}) {
        const auto& mapping = TableMapping::Of<T>();
        std::vector<T> rows;
        ReadRows(mapping, SelectSql(mapping, condition), args, &EmplaceBack<T>, &rows);
        return rows;
    }
    // The first row matching the condition, if any.
    template <typename T>
    std::optional<T> FindWhere(const QString& condition, const QVariantList& args = {}) {
        const auto& mapping = TableMapping::Of<T>();
        std::optional<T> found;
        ReadRows(mapping, SelectSql(mapping, condition) + " LIMIT 1", args, &EmplaceOptional<T>, &found);
        return found;
    }

    // Runs a statement with bound values; returns the rows changed.
    int Execute(const QString& sql, const QVariantList& args = {});
    int Execute(const std::string& sql, const QVariantList& args);
    // The first column of the first row (an invalid QVariant when none).
    QVariant ExecuteScalar(const QString& sql, const QVariantList& args = {});

    // Runs `work` in one transaction under the lock: committed when it
    // returns, rolled back when it throws (the exception propagates). Nested
    // calls become savepoints.
    void RunInTransaction(const std::function<void()>& work);

    // The underlying database, for what the layer does not cover. Hold Lock().
    SQLite::Database& Database() { return db_; }

private:
    enum class WriteShape { AllColumns, KeyLast };
    using RowFactory = void* (*)(void* target);

    template <typename T>
    static void* EmplaceBack(void* target) {
        return &static_cast<std::vector<T>*>(target)->emplace_back();
    }
    template <typename T>
    static void* EmplaceOptional(void* target) {
        return &static_cast<std::optional<T>*>(target)->emplace();
    }

    int Write(const TableMapping& mapping, const std::string& sql, const void* record, WriteShape shape);
    // Binds the record's columns to a prepared statement and runs it. Hold the lock.
    int WriteRow(sqlite3_stmt* statement, const TableMapping& mapping, const void* record, WriteShape shape);
    void BindColumn(sqlite3_stmt* statement, int index, const ColumnMapping& column, const void* record);
    void ReadRows(const TableMapping& mapping, const std::string& sql, const QVariantList& args, RowFactory make,
                  void* target, const QVariant& key = {});
    int Run(const std::string& sql, const QVariantList& args, const QVariant& key);
    void Exec(const std::string& sql);
    static std::string SelectSql(const TableMapping& mapping, const QString& condition);
    [[noreturn]] static void ThrowNotFound(const TableMapping& mapping, const QVariant& key);

    sqlite3_stmt* Prepare(const std::string& sql);
    void Bind(sqlite3_stmt* statement, int index, const QVariant& value);
    // Throws StorageError with SQLite's text for `resultCode`, naming `key`
    // or else the key of LockForKey.
    [[noreturn]] void Fail(int resultCode, const QVariant& key = {});

    QString path_;
    mutable std::recursive_mutex mutex_;
    SQLite::Database db_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    int transactionDepth_ = 0;
    QString key_;  // of LockForKey; null when none (guarded by mutex_)
};

}  // namespace toolkit::sqlite
