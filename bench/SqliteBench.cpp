// Insert and get of 10,000 key-value rows through the SQLite layer against
// raw prepared sqlite3 statements on the same kind of file. Compare
// BM_Layer* with BM_Raw* of the same operation; the aim is a ratio of 1.5 or
// less.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/sqlite/LockedConnection.h"

namespace benchrecords {

// Writes and looks up the same generated key-value rows in two ways, each on a database in its own
// temporary folder. LockedConnection works with KeyValueRow, whose class info names Key as the
// primary key, while RawStore keeps one prepared insert and one prepared select on a plain table.
// The insert benchmarks empty the table outside the timing before each round; the get benchmarks
// fill it once and then look up every key.
struct KeyValueRow {
    Q_GADGET
    Q_CLASSINFO("PrimaryKey", "Key")
    Q_PROPERTY(QString Key MEMBER Key)
    Q_PROPERTY(QString Value MEMBER Value)
public:
    QString Key;
    QString Value;
};

}  // namespace benchrecords

namespace sqlite_bench {

using benchrecords::KeyValueRow;
using toolkit::sqlite::LockedConnection;

constexpr int kRows = 10'000;

std::vector<KeyValueRow> MakeRows() {
    std::vector<KeyValueRow> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        // Keys must be unique, as both tables have Key as primary key.
        rows[i].Key = QStringLiteral("key-%1").arg(i);
        // A single arg call replaces both %1 marks: row 7 becomes {"Id":7,"Name":"value number
        // 7","Flag":true}.
        rows[i].Value = QStringLiteral("{\"Id\":%1,\"Name\":\"value number %1\",\"Flag\":true}").arg(i);
    }
    return rows;
}

// Accepts the three codes that mean success: OK from calls such as prepare and exec, DONE from a
// finished step, ROW from a step with a result. Anything else throws with the connection's
// message.
void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

// Raw sqlite3 with the same file settings as the layer.
class RawStore {
public:
    explicit RawStore(const std::string& path) {
        Check(sqlite3_open(path.c_str(), &db_), db_);
        sqlite3_busy_timeout(db_, 5000);
        Exec("PRAGMA journal_mode=WAL");
        // With WAL, NORMAL skips the sync at each commit, which weighs heavily on insert times; a
        // different setting from the layer's would distort the comparison.
        Exec("PRAGMA synchronous=NORMAL");
        Exec("CREATE TABLE IF NOT EXISTS Raw (Key TEXT PRIMARY KEY NOT NULL, Value TEXT)");
        // Prepared after the table is created, since SQLite resolves table and column names while
        // preparing. The persistent flag hints that the statement will be kept and reused.
        Check(sqlite3_prepare_v3(db_, "INSERT INTO Raw (Key, Value) VALUES (?, ?)", -1, SQLITE_PREPARE_PERSISTENT,
                                 &insert_, nullptr),
              db_);
        Check(sqlite3_prepare_v3(db_, "SELECT Key, Value FROM Raw WHERE Key = ?", -1, SQLITE_PREPARE_PERSISTENT,
                                 &select_, nullptr),
              db_);
    }
    ~RawStore() {
        // Statements go before the connection, because sqlite3_close refuses to close while any
        // remain. Finalizing a null statement does nothing.
        sqlite3_finalize(insert_);
        sqlite3_finalize(select_);
        sqlite3_close(db_);
    }
    void Exec(const char* sql) { Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), db_); }
    void Insert(const std::string& key, const std::string& value) {
        // Parameters count from 1, whereas the result columns in Get count from 0.
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the strings need not outlive the call.
        sqlite3_bind_text(insert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        Check(sqlite3_step(insert_), db_);
        // A stepped statement must be reset before new values can be bound for the next row.
        sqlite3_reset(insert_);
    }
    bool Get(const std::string& key, std::string& keyOut, std::string& valueOut) {
        sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const bool found = sqlite3_step(select_) == SQLITE_ROW;
        if (found) {
            // Copied out before the reset below, which invalidates the column pointers. When no
            // row is found, both outputs keep their old contents.
            keyOut.assign(reinterpret_cast<const char*>(sqlite3_column_text(select_, 0)),
                          sqlite3_column_bytes(select_, 0));
            valueOut.assign(reinterpret_cast<const char*>(sqlite3_column_text(select_, 1)),
                            sqlite3_column_bytes(select_, 1));
        }
        sqlite3_reset(select_);
        return found;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};

void BM_LayerInsert(benchmark::State& state) {
    QTemporaryDir folder;
    LockedConnection connection(folder.filePath(QStringLiteral("bench.db")));
    connection.CreateTable<KeyValueRow>();
    const auto rows = MakeRows();
    for (auto _ : state) {
        state.PauseTiming();
        // Without this, the second iteration would insert keys that already exist.
        connection.DeleteAll<KeyValueRow>();
        state.ResumeTiming();
        connection.InsertAll(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LayerInsert)->Unit(benchmark::kMillisecond);

void BM_RawInsert(benchmark::State& state) {
    QTemporaryDir folder;
    RawStore store(folder.filePath(QStringLiteral("bench.db")).toStdString());
    std::vector<std::pair<std::string, std::string>> rows;
    // Converted to UTF-8 before the loop, so the raw timing holds SQLite work only.
    for (const auto& row : MakeRows()) rows.emplace_back(row.Key.toStdString(), row.Value.toStdString());
    for (auto _ : state) {
        state.PauseTiming();
        store.Exec("DELETE FROM Raw");
        state.ResumeTiming();
        // One transaction around all rows avoids a commit per row; IMMEDIATE takes the write lock
        // at the start.
        store.Exec("BEGIN IMMEDIATE");
        for (const auto& [key, value] : rows) store.Insert(key, value);
        store.Exec("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond);

void BM_LayerGet(benchmark::State& state) {
    QTemporaryDir folder;
    LockedConnection connection(folder.filePath(QStringLiteral("bench.db")));
    connection.CreateTable<KeyValueRow>();
    const auto rows = MakeRows();
    connection.InsertAll(rows);
    for (auto _ : state) {
        // One iteration is 10,000 lookups, all of existing keys in insertion order, so the
        // reported time is for the whole set.
        for (const auto& row : rows) benchmark::DoNotOptimize(connection.Find<KeyValueRow>(row.Key));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LayerGet)->Unit(benchmark::kMillisecond);

void BM_RawGet(benchmark::State& state) {
    QTemporaryDir folder;
    RawStore store(folder.filePath(QStringLiteral("bench.db")).toStdString());
    std::vector<std::string> keys;
    store.Exec("BEGIN IMMEDIATE");
    for (const auto& row : MakeRows()) {
        keys.push_back(row.Key.toStdString());
        store.Insert(keys.back(), row.Value.toStdString());
    }
    store.Exec("COMMIT");
    // Declared outside the loop so that the strings keep their capacity between lookups.
    std::string key, value;
    for (auto _ : state) {
        for (const auto& k : keys) benchmark::DoNotOptimize(store.Get(k, key, value));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RawGet)->Unit(benchmark::kMillisecond);

}  // namespace sqlite_bench


#include "SqliteBench.moc"
