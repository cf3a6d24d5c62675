// The object cache against raw prepared sqlite3 statements doing the same
// writes and reads on the same kind of file: Set then Get of a 30-product
// list under one key, and of 1,000 small keys (each write its own commit).
// Both sides turn objects into text with the same JSON serializer, so the
// ratio BM_Cache*/BM_Raw* is what the cache adds to storage; the aim is 1.5
// or less.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/entities/NumberValue.h"
#include "core/entities/Product.h"
#include "core/services/LocalObjectCache.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace cache_bench {

using brevinkart::NumberValue;
using brevinkart::Product;
using ProductList = QList<std::shared_ptr<Product>>;

// One iteration of a small-key benchmark does this many writes and then this many reads, so its
// time divided by 2,000 is the mean cost of one operation.
constexpr int kSmallKeys = 1000;

// Both product list benchmarks call this before they first serialize a product; the small-key ones
// store only NumberValue and skip it. It can run several times in one process, since the benchmark
// library may call a benchmark function again while it settles the iteration count.
void RegisterRecords() {
    toolkit::RegisterJsonRecord<brevinkart::Product>();
    toolkit::RegisterJsonRecord<brevinkart::ProductPrice>();
    toolkit::RegisterJsonRecord<brevinkart::QuantityWithUnit>();
    toolkit::RegisterJsonRecord<brevinkart::RatingSummary>();
    toolkit::RegisterJsonRecord<brevinkart::DataRecord12>();
}

// The content depends on the loop index alone, so the cache side and the raw side serialize equal
// lists.
ProductList MakeProducts() {
    ProductList products;
    for (int i = 0; i < 30; ++i) {
        auto product = std::make_shared<Product>();
        // The ids start at 2^53 + 1, the first whole number a double cannot hold: a trip through
        // double would turn 9007199254740993 into 9007199254740992.
        product->Id = 9'007'199'254'740'993LL + i;
        product->Name = QStringLiteral("Organic whole milk %1").arg(i);
        product->Subtitle = QStringLiteral("1.5 l carton, fresh from the dairy");
        product->Info1 = QStringLiteral("Dairy");
        product->ImagePaths = {QStringLiteral("/img/p/%1-1.jpg").arg(i), QStringLiteral("/img/p/%1-2.jpg").arg(i)};
        product->UnitQuantity = std::make_shared<brevinkart::QuantityWithUnit>();
        product->UnitQuantity->Value = 1.5;
        product->UnitQuantity->Unit = QStringLiteral("l");
        for (int p = 0; p < 3; ++p) {
            auto price = std::make_shared<brevinkart::ProductPrice>();
            // The amounts are 19.9, 20.9 and 21.9; the first price is the active one with type 1,
            // the other two are inactive with type 3.
            price->Amount = 19.9 + p;
            price->PriceType = p == 0 ? 1 : 3;
            price->IsActive = p == 0;
            product->PriceList.append(price);
        }
        product->Rating = std::make_shared<brevinkart::RatingSummary>();
        product->Rating->Average = 4.2;
        product->Rating->Count1 = 120 + i;
        auto label = std::make_shared<brevinkart::DataRecord12>();
        label->Text1 = QStringLiteral("New");
        product->Labels.append(label);
        products.append(product);
    }
    return products;
}

// Passes the three codes of a call that went well: OK from open, exec and prepare, DONE from a
// finished write, ROW from a step that found a row. The error text belongs to the connection's
// latest call, so check a result before making another call on it.
void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

// The same table and file settings as the cache, on raw statements.
class RawCache {
public:
    // The order matters: the busy timeout comes first, so that the statements after it wait up to
    // 5 seconds for a lock, and the table must exist before the two statements are prepared,
    // because preparing resolves table and column names.
    explicit RawCache(const std::string& path) {
        Check(sqlite3_open(path.c_str(), &db_), db_);
        sqlite3_busy_timeout(db_, 5000);
        Check(sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), db_);
        // In WAL mode NORMAL lets a commit append to the log without syncing it; the syncs come
        // with checkpoints. With FULL each of the small-key writes would also pay for a sync.
        Check(sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), db_);
        Check(sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS Raw (Key TEXT PRIMARY KEY NOT NULL, Value TEXT)", nullptr,
                           nullptr, nullptr),
              db_);
        // Replacing on a key conflict keeps the table at one row per key, however many iterations
        // write the same keys. The persistent flag tells SQLite that the statement will be kept
        // and reused.
        Check(sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO Raw (Key, Value) VALUES (?, ?)", -1,
                                 SQLITE_PREPARE_PERSISTENT, &set_, nullptr),
              db_);
        Check(sqlite3_prepare_v3(db_, "SELECT Key, Value FROM Raw WHERE Key = ?", -1, SQLITE_PREPARE_PERSISTENT, &get_,
                                 nullptr),
              db_);
    }
    // The statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while a
    // prepared statement is left. Finalizing a null statement does nothing.
    ~RawCache() {
        sqlite3_finalize(set_);
        sqlite3_finalize(get_);
        sqlite3_close(db_);
    }
    // No transaction is opened around the step, so each call commits by itself. The lengths are
    // bytes of UTF-8, not characters, and SQLITE_TRANSIENT has SQLite take its own copy, as the
    // bindings outlive the local arrays.
    void Set(const QString& key, const QString& text) {
        const QByteArray k = key.toUtf8(), v = text.toUtf8();
        sqlite3_bind_text(set_, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(set_, 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        Check(sqlite3_step(set_), db_);
        // A statement that has been stepped must be reset before it can be bound again; without
        // this the next call's binds would fail with SQLITE_MISUSE.
        sqlite3_reset(set_);
    }
    // A key without a row gives a null QString. Bound parameters count from 1 but result columns
    // from 0, so column 1 is Value.
    QString Get(const QString& key) {
        const QByteArray k = key.toUtf8();
        sqlite3_bind_text(get_, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        QString text;
        if (sqlite3_step(get_) == SQLITE_ROW)
            text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(get_, 1)),
                                     sqlite3_column_bytes(get_, 1));
        // The column's text belongs to the statement and is valid only until the reset, so it is
        // copied into the QString first. The reset also ends the read, which would otherwise keep
        // its snapshot of the database open.
        sqlite3_reset(get_);
        return text;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
};

// Gives "setting-0" to "setting-999", built ahead of the timed loops so that formatting the keys
// is not measured.
QStringList SmallKeys() {
    QStringList keys;
    for (int i = 0; i < kSmallKeys; ++i) keys << QStringLiteral("setting-%1").arg(i);
    return keys;
}

// The folder is declared before the cache, so the cache is destroyed first and the folder is
// removed after it. The first iteration inserts the key and later ones overwrite it.
void BM_CacheProductList(benchmark::State& state) {
    RegisterRecords();
    QTemporaryDir folder;
    auto serializer = std::make_shared<toolkit::JsonSerializer>();
    brevinkart::LocalObjectCache cache(folder.filePath(QStringLiteral("bench.db")), serializer);
    const ProductList products = MakeProducts();
    for (auto _ : state) {
        cache.Set(QStringLiteral("products"), products);
        benchmark::DoNotOptimize(cache.Get<ProductList>(QStringLiteral("products")));
    }
}
BENCHMARK(BM_CacheProductList)->Unit(benchmark::kMicrosecond);

void BM_RawProductList(benchmark::State& state) {
    RegisterRecords();
    QTemporaryDir folder;
    toolkit::JsonSerializer serializer;
    RawCache raw(folder.filePath(QStringLiteral("bench.db")).toStdString());
    const ProductList products = MakeProducts();
    for (auto _ : state) {
        // The serializer is called by hand on both sides of the storage, where the cache was given
        // one to use itself.
        raw.Set(QStringLiteral("products"), serializer.Serialize(products));
        benchmark::DoNotOptimize(serializer.Deserialize<ProductList>(raw.Get(QStringLiteral("products"))));
    }
}
BENCHMARK(BM_RawProductList)->Unit(benchmark::kMicrosecond);

void BM_CacheSmallKeys(benchmark::State& state) {
    QTemporaryDir folder;
    auto serializer = std::make_shared<toolkit::JsonSerializer>();
    brevinkart::LocalObjectCache cache(folder.filePath(QStringLiteral("bench.db")), serializer);
    const QStringList keys = SmallKeys();
    for (auto _ : state) {
        // All the writes come before the first read, so every read finds the value of its own
        // iteration.
        for (int i = 0; i < kSmallKeys; ++i) cache.Set(keys[i], NumberValue(i));
        for (const QString& key : keys) benchmark::DoNotOptimize(cache.Get<NumberValue>(key));
    }
}
BENCHMARK(BM_CacheSmallKeys)->Unit(benchmark::kMillisecond);

void BM_RawSmallKeys(benchmark::State& state) {
    QTemporaryDir folder;
    toolkit::JsonSerializer serializer;
    RawCache raw(folder.filePath(QStringLiteral("bench.db")).toStdString());
    const QStringList keys = SmallKeys();
    for (auto _ : state) {
        for (int i = 0; i < kSmallKeys; ++i) raw.Set(keys[i], serializer.Serialize(NumberValue(i)));
        for (const QString& key : keys) benchmark::DoNotOptimize(serializer.Deserialize<NumberValue>(raw.Get(key)));
    }
}
BENCHMARK(BM_RawSmallKeys)->Unit(benchmark::kMillisecond);

}  // namespace cache_bench
