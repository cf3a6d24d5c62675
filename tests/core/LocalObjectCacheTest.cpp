/*
 * Exercises a key-value cache that stores objects as JSON text in rows of a SQLite file. Values go
 * through the serializer on the way in and out, and the tests compare what is read back, count
 * rows with SQL, or open the same file through a second cache. Much of the care goes into
 * failures: a failed write must leave the old value in place, and errors must name the key but not
 * the value. The awaitable operations are held to the same results as the direct ones.
 */
#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QSize>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "core/entities/NumberValue.h"
#include "core/entities/TextValue.h"
#include "core/services/LocalObjectCache.h"
#include "core/services/TimestampedList.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "toolkit/json/JsonSerializer.h"
#include "toolkit/json/JsonTypeRegistry.h"
#include "toolkit/sqlite/StorageError.h"

namespace {

using brevinkart::CacheRecord;
using brevinkart::LocalObjectCache;
using brevinkart::NumberValue;
using brevinkart::TextValue;
using testsupport::RunSync;
using toolkit::sqlite::StorageError;

// Each test starts with an empty database in its own folder. The folder is declared before the
// cache, so it is destroyed after it, once the fixture has let go of the database.
class LocalObjectCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before every test, so registering the same types again within one process has
        // to be harmless.
        toolkit::RegisterJsonRecord<brevinkart::DataRecord04>();
        toolkit::RegisterJsonRecord<TextValue>();
        cache = std::make_shared<LocalObjectCache>(folder.FilePath(QStringLiteral("cache.db")), serializer);
    }
    // Asks the table itself, so leftover or duplicate rows show even where reading by key would
    // hide them.
    int Rows() { return cache->ExecuteScalar(QStringLiteral("SELECT count(*) FROM CacheRecord")).toInt(); }
    QString Path() const { return folder.FilePath(QStringLiteral("cache.db")); }

    testsupport::TempFolder folder;
    std::shared_ptr<toolkit::JsonSerializer> serializer = std::make_shared<toolkit::JsonSerializer>();
    std::shared_ptr<LocalObjectCache> cache;
};

TEST_F(LocalObjectCacheTest, WritesAndReadsObjectsUnderTheirKeys) {
    using TextPtr = std::shared_ptr<TextValue>;
    // An absent key gives the default of the requested type: a null pointer, 0 for int, and for
    // NumberValue an object whose constructor set Value to -1.
    EXPECT_EQ(cache->Get<TextPtr>(QStringLiteral("never")), nullptr);
    EXPECT_EQ(cache->Get<int>(QStringLiteral("never")), 0);
    EXPECT_EQ(cache->Get<NumberValue>(QStringLiteral("never")).Value, -1);

    EXPECT_TRUE(cache->Set(QStringLiteral("lang"), TextValue(QStringLiteral("nb-NO"))));
    EXPECT_TRUE(cache->Set(QStringLiteral("lang"), TextValue(QStringLiteral("sv-SE"))));
    // The second Set wrote over the first row instead of adding another.
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(cache->Get<TextPtr>(QStringLiteral("lang"))->Value, QStringLiteral("sv-SE"));

    // Keys are exact: case and spaces make other keys.
    EXPECT_EQ(cache->Get<TextPtr>(QStringLiteral("Lang")), nullptr);
    EXPECT_EQ(cache->Get<TextPtr>(QStringLiteral("lang ")), nullptr);
    EXPECT_TRUE(cache->Set(QStringLiteral("Lang"), TextValue(QStringLiteral("da-DK"))));
    EXPECT_EQ(cache->Get<TextPtr>(QStringLiteral("lang"))->Value, QStringLiteral("sv-SE"));

    // A value held as its base type is stored as what it is.
    std::shared_ptr<brevinkart::TypedValueBase> held = std::make_shared<TextValue>(QStringLiteral("fi-FI"));
    cache->Set(QStringLiteral("held"), held);
    // Only a base pointer was passed to Set, yet the text is there, so the writer went by the
    // object's real type.
    EXPECT_EQ(cache->Get<TextValue>(QStringLiteral("held")).Value, QStringLiteral("fi-FI"));
}

TEST_F(LocalObjectCacheTest, AddReplaceAndRemoveFollowWhatIsStored) {
    EXPECT_TRUE(cache->Add(QStringLiteral("k"), 1));
    try {
        cache->Add(QStringLiteral("k"), 2);
        FAIL() << "adding a stored key must fail";
    } catch (const SQLite::Exception& error) {
        // The duplicate is refused by the table's own constraint, and the first value, 1, stays
        // readable.
        EXPECT_EQ(error.getErrorCode(), SQLITE_CONSTRAINT);
    }
    EXPECT_EQ(cache->Get<int>(QStringLiteral("k")), 1);

    // Replace never creates a key: it reports false, and the row count stays at 1.
    EXPECT_FALSE(cache->Replace(QStringLiteral("absent"), 3));
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(cache->Replace(QStringLiteral("k"), 4));
    EXPECT_EQ(cache->Get<int>(QStringLiteral("k")), 4);

    cache->Set(QStringLiteral("j"), 5);
    EXPECT_TRUE(cache->Remove(QStringLiteral("j")));
    EXPECT_FALSE(cache->Remove(QStringLiteral("j")));
    // One of the two keys was never stored, and the result is still true. Remove, by contrast,
    // gives false for a missing key.
    EXPECT_TRUE(cache->RemoveAll({QStringLiteral("absent"), QStringLiteral("k")}));
    EXPECT_EQ(Rows(), 0);
    // Clearing a table that is already empty also counts as success.
    EXPECT_TRUE(cache->FlushAll());
    cache->SetAll(std::map<QString, int>{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}});
    EXPECT_TRUE(cache->FlushAll());
    EXPECT_EQ(cache->Get<int>(QStringLiteral("a")), 0);
}

TEST_F(LocalObjectCacheTest, ValueThatCannotBeWrittenReplacesNothing) {
    cache->Set(QStringLiteral("k"), 1);
    const QSize unwritable(1, 2);  // no JSON form
    // The value has to be turned into JSON before the stored row is touched. If the old row were
    // deleted first, this failure would lose the 1 that is read back at the end.
    EXPECT_THROW(cache->Replace(QStringLiteral("k"), unwritable), toolkit::JsonError);
    EXPECT_THROW(RunSync(cache->ReplaceAsync(QStringLiteral("k"), unwritable)), toolkit::JsonError);
    EXPECT_EQ(cache->Get<int>(QStringLiteral("k")), 1);
}

// Both replace forms, each as one step: a failing store keeps the old value,
// and a reader on another connection never finds the key missing.
TEST_F(LocalObjectCacheTest, ReplaceKeepsAValueUnderTheKeyAtEveryMoment) {
    // Wraps the direct and the awaitable replace in one signature, so both go through the same
    // steps.
    struct Form {
        const char* name;
        std::function<bool(LocalObjectCache&, const QString&, int)> replace;
    };
    const Form forms[] = {
        {"Replace", [](LocalObjectCache& c, const QString& key, int value) { return c.Replace(key, value); }},
        {"ReplaceAsync",
         [](LocalObjectCache& c, const QString& key, int value) { return RunSync(c.ReplaceAsync(key, value)); }},
    };
    const QString key = QStringLiteral("list");
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        cache->Set(key, 1);
        // A trigger that refuses every new row stands in for a full disk.
        cache->Execute(
            QStringLiteral("CREATE TRIGGER full_disk BEFORE INSERT ON CacheRecord "
                           "BEGIN SELECT RAISE(FAIL, 'database or disk is full'); END"));
        // RAISE(FAIL) stops the insert but does not undo earlier changes, so a delete done
        // beforehand would remain unless the replace rolls it back. The trigger fires on inserts
        // only: a replace written as an UPDATE would pass it by and throw nothing here.
        EXPECT_THROW(form.replace(*cache, key, 2), StorageError);
        cache->Execute(QStringLiteral("DROP TRIGGER full_disk"));
        EXPECT_EQ(cache->Get<int>(key), 1);

        // The key must exist before the reader starts, or its first reads would rightly count as
        // missing.
        cache->Set(key, 0);
        LocalObjectCache reader(Path(), serializer);
        std::atomic<bool> done{false};
        std::atomic<int> reads{0}, missing{0}, failures{0};
        std::thread readerThread([&] {
            while (!done.load()) {
                try {
                    // Checks the raw value for validity instead of calling Get<int>, which returns
                    // 0 for a missing key and so could not tell it from the stored 0.
                    if (!reader.GetValue(key, QMetaType::fromType<int>()).isValid()) ++missing;
                } catch (const std::exception&) {
                    // Counted rather than let out, because an exception that leaves a std::thread
                    // ends the whole program.
                    ++failures;
                }
                // Failed reads count too, so the wait for the first read ends even if every read
                // throws.
                ++reads;
            }
        });
        while (reads.load() == 0) QThread::yieldCurrentThread();
        // Serves as both the counter and the value written: 1000 rounds write 0 to 999, which is
        // why 999 is read at the end.
        int replaced = 0;
        try {
            while (replaced < 1000 && form.replace(*cache, key, replaced)) ++replaced;
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        // Reached even after a failed replace, since the catch above keeps the exception.
        // Destroying a thread that was not joined would end the program.
        done.store(true);
        readerThread.join();
        EXPECT_EQ(missing.load(), 0) << "of " << reads.load() << " reads";
        EXPECT_EQ(failures.load(), 0);
        EXPECT_EQ(replaced, 1000);
        EXPECT_EQ(cache->Get<int>(key), 999);
    }
}

// Failures of SQLite on an open file name the file and the key, never the
// value being written.
TEST_F(LocalObjectCacheTest, StorageFailuresNameTheFileAndTheKey) {
    const QString key = QStringLiteral("store-list");
    const QString secret = QStringLiteral("private text 0471");
    cache->Set(key, TextValue(secret));
    // Fifty texts of 200 characters make at least 10000 bytes, which takes the file past the two
    // pages of 4096 bytes required further down.
    for (int i = 0; i < 50; ++i) cache->Set(QStringLiteral("filler-%1").arg(i), TextValue(QString(200, u'x')));

    // Checks the error's fields and its message text alike: file and key must appear, and the
    // stored secret must not.
    const auto expectNamed = [&](const StorageError& error, int code) {
        const std::string message = error.what();
        EXPECT_EQ(error.getErrorCode(), code) << message;
        EXPECT_EQ(error.DatabasePath(), Path());
        EXPECT_EQ(error.Key(), key);
        EXPECT_NE(message.find(Path().toStdString()), std::string::npos) << message;
        EXPECT_NE(message.find(key.toStdString()), std::string::npos) << message;
        EXPECT_EQ(message.find(secret.toStdString()), std::string::npos) << message;
    };

    // A connection that may not write stands in for a read-only file (the
    // tests may run as root, which writes any file).
    cache->Execute(QStringLiteral("PRAGMA query_only = ON"));
    try {
        cache->Set(key, TextValue(secret));
        ADD_FAILURE() << "a write must fail";
    } catch (const StorageError& error) {
        expectNamed(error, SQLITE_READONLY);
    }
    try {
        // The awaitable form must carry the same details through to the awaiting side as the
        // direct call does.
        RunSync(cache->ReplaceAsync(key, TextValue(secret)));
        ADD_FAILURE() << "a replace must fail";
    } catch (const StorageError& error) {
        expectNamed(error, SQLITE_READONLY);
    }

    // A file whose pages after the first are overwritten: its schema still
    // reads, its rows do not.
    cache.reset();
    // The fixture's cache was released just before, so its connection is gone when the file is
    // changed from outside.
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // SQLite's default page size. The first page holds the file header and the root of the schema
    // table, so writing has to begin exactly at the second.
    const qint64 pageSize = 4096;
    ASSERT_GT(file.size(), 2 * pageSize);
    file.seek(pageSize);
    // Fills the rest up to the old end, so the file keeps its length and only the contents of its
    // pages are wrong.
    file.write(QByteArray(file.size() - pageSize, char(0xFF)));
    file.close();
    // Stands outside the try block because opening has to succeed; the failure is expected only
    // when a row is read.
    LocalObjectCache corrupt(Path(), serializer);
    try {
        corrupt.Get<TextValue>(key);
        ADD_FAILURE() << "a malformed file must fail";
    } catch (const StorageError& error) {
        expectNamed(error, SQLITE_CORRUPT);
    }
}

TEST_F(LocalObjectCacheTest, GetAllLeavesOutAbsentObjects) {
    cache->Set(QStringLiteral("a"), TextValue(QStringLiteral("A")));
    cache->Set(QStringLiteral("c"), TextValue(QStringLiteral("C")));
    const auto found =
        cache->GetAll<std::shared_ptr<TextValue>>({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // "b" was never stored and gets no entry at all, rather than an entry with a null pointer.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.at(QStringLiteral("c"))->Value, QStringLiteral("C"));
    // The same key given twice is refused as a bad argument, not merged into one entry.
    EXPECT_THROW(cache->GetAll<std::shared_ptr<TextValue>>({QStringLiteral("a"), QStringLiteral("a")}),
                 std::invalid_argument);
    // Plain numbers have no "absent": every key is there.
    EXPECT_EQ(cache->GetAll<int>({QStringLiteral("x"), QStringLiteral("y")}).size(), 2u);
}

TEST_F(LocalObjectCacheTest, UnreadableRowIsAnErrorNamingTheKey) {
    // Inserts rows directly, past the serializer, to get texts that Set would not produce. The
    // first is JSON cut off in the middle; the second is well formed but has an object where a
    // text belongs.
    cache->InsertOrReplace(CacheRecord(QStringLiteral("corrupt"), QStringLiteral("{\"Value\": [1, 2")));
    cache->InsertOrReplace(CacheRecord(QStringLiteral("foreign"), QStringLiteral("{\"Value\": {\"x\": 1}}")));
    for (const QString& key : {QStringLiteral("corrupt"), QStringLiteral("foreign")}) {
        try {
            cache->Get<TextValue>(key);
            ADD_FAILURE() << key.toStdString() << " must not read";
        } catch (const brevinkart::StoredValueError& error) {
            EXPECT_EQ(error.Key(), key);
            EXPECT_NE(std::string(error.what()).find(key.toStdString()), std::string::npos);
        }
        // The awaitable read must report the same error type as the direct one, not a default
        // value as for an absent key.
        EXPECT_THROW(RunSync(cache->GetAsync<TextValue>(key)), brevinkart::StoredValueError);
    }
}

// Every overload that takes an expiry, as a point in time or as a span, must refuse the call
// rather than store the value and drop the expiry.
TEST_F(LocalObjectCacheTest, OverloadsWithAnExpiryAlwaysFail) {
    const QDateTime at = QDateTime::currentDateTime().addDays(1);
    const std::chrono::milliseconds span(1000);
    const QString key = QStringLiteral("k");
    const std::function<void()> calls[] = {
        [&] { cache->Add(key, 1, at); },
        [&] { cache->Add(key, 1, span); },
        [&] { cache->Set(key, 1, at); },
        [&] { cache->Set(key, 1, span); },
        [&] { cache->Replace(key, 1, at); },
        [&] { cache->Replace(key, 1, span); },
        [&] { RunSync(cache->AddAsync(key, 1, at)); },
        [&] { RunSync(cache->AddAsync(key, 1, span)); },
        [&] { RunSync(cache->SetAsync(key, 1, at)); },
        [&] { RunSync(cache->SetAsync(key, 1, span)); },
        [&] { RunSync(cache->ReplaceAsync(key, 1, at)); },
        [&] { RunSync(cache->ReplaceAsync(key, 1, span)); },
    };
    // Each call is made twice, so one that failed only the first time would be noticed.
    for (const auto& call : calls) {
        EXPECT_THROW(call(), toolkit::NotImplementedError);
        EXPECT_THROW(call(), toolkit::NotImplementedError);
    }
    // The awaitable forms return normally and fail only when awaited.
    auto pending = cache->SetAsync(key, 1, at);
    // The task was created outside this check, where an exception would have failed the test, so
    // the error has to come from the awaiting.
    EXPECT_THROW(RunSync(std::move(pending)), toolkit::NotImplementedError);
    // None of the refused calls may have written its value before failing.
    EXPECT_EQ(Rows(), 0);
}

// Results are taken into locals before they are checked: a co_await inside
// an assertion macro's condition is miscompiled by GCC 12.
QCoro::Task<void> AsyncOperations(LocalObjectCache& cache, std::vector<Qt::HANDLE>& threads) {
    // The coroutine keeps both parameters as references while it is suspended, so the caller must
    // keep the cache and the vector alive until the task has ended.
    const bool set = co_await cache.SetAsync(QStringLiteral("a"), 1);
    // Noted after the first await and again after the last, to show on which thread the coroutine
    // is resumed.
    threads.push_back(QThread::currentThreadId());
    const int a = co_await cache.GetAsync<int>(QStringLiteral("a"));
    const auto none = co_await cache.GetAsync<std::shared_ptr<TextValue>>(QStringLiteral("none"));
    const bool added = co_await cache.AddAsync(QStringLiteral("b"), 2);
    bool addedTwiceFailed = false;
    try {
        // This must fail and leave the 2 in place. The operations that follow also show that the
        // cache still works after a failed add.
        co_await cache.AddAsync(QStringLiteral("b"), 3);
    } catch (const SQLite::Exception&) {
        addedTwiceFailed = true;
    }
    const bool replacedAbsent = co_await cache.ReplaceAsync(QStringLiteral("absent"), 4);
    const bool replaced = co_await cache.ReplaceAsync(QStringLiteral("b"), 5);
    const int b = co_await cache.GetAsync<int>(QStringLiteral("b"));
    std::map<QString, int> pairs;
    pairs[QStringLiteral("c")] = 6;
    pairs[QStringLiteral("d")] = 7;
    co_await cache.SetAllAsync(pairs);
    const QStringList keys{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")};
    const auto all = co_await cache.GetAllAsync<int>(keys);
    const bool removed = co_await cache.RemoveAsync(QStringLiteral("a"));
    const bool removedAgain = co_await cache.RemoveAsync(QStringLiteral("a"));
    // "zz" was never stored, and "d" is left out on purpose, so one row remains for the read and
    // the flush that follow.
    const QStringList removedKeys{QStringLiteral("b"), QStringLiteral("zz"), QStringLiteral("c")};
    const bool removedAll = co_await cache.RemoveAllAsync(removedKeys);
    const int d = co_await cache.GetAsync<int>(QStringLiteral("d"));
    const bool flushed = co_await cache.FlushAllAsync();
    threads.push_back(QThread::currentThreadId());

    EXPECT_TRUE(set);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(added);
    EXPECT_TRUE(addedTwiceFailed);
    EXPECT_FALSE(replacedAbsent);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(b, 5);
    // The map was written with only c and d. Adding a afterwards makes it equal to what
    // GetAllAsync read for all three keys.
    pairs[QStringLiteral("a")] = 1;
    EXPECT_EQ(all, pairs);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(removedAgain);
    EXPECT_TRUE(removedAll);
    EXPECT_EQ(d, 7);
    EXPECT_TRUE(flushed);
}

TEST_F(LocalObjectCacheTest, AsyncOperationsBehaveAsTheSynchronousOnes) {
    std::vector<Qt::HANDLE> threads;
    RunSync(AsyncOperations(*cache, threads));
    // Both noted ids must be the test's own thread: wherever the work is done, the code after a
    // co_await continues where it began.
    EXPECT_EQ(threads, (std::vector<Qt::HANDLE>{QThread::currentThreadId(), QThread::currentThreadId()}));
    EXPECT_EQ(Rows(), 0);
}

TEST_F(LocalObjectCacheTest, ContainersRoundTripWithTheirTimestamp) {
    brevinkart::TimestampedList list;
    // In Central European time the clocks go back on this date and 02:30 occurs twice, so an hour
    // lost in storage would show there. The 250 milliseconds check that fractions of a second
    // survive.
    list.Timestamp = QDateTime(QDate(2025, 10, 26), QTime(2, 30, 15, 250));
    // The ids are out of order on purpose, so sorting them on the way in or out would be noticed.
    for (int id : {3, 1, 2}) {
        auto item = std::make_shared<brevinkart::DataRecord04>();
        item->Id = id;
        list.Items.append(item);
    }
    cache->Set(QStringLiteral("list"), list);
    // A second cache on the same file has to read from the database and cannot answer from
    // anything the first one holds in memory.
    LocalObjectCache other(folder.FilePath(QStringLiteral("cache.db")), serializer);
    const auto read = other.Get<brevinkart::TimestampedList>(QStringLiteral("list"));
    EXPECT_EQ(read.Timestamp, list.Timestamp);
    ASSERT_EQ(read.Items.size(), 3);
    EXPECT_EQ(read.Items[0]->Id, 3);
    EXPECT_EQ(read.Items[2]->Id, 2);
}

}  // namespace
