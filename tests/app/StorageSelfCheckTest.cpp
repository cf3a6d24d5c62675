/*
 * Runs the storage self-check against an in-memory cache that can lose, change or fail writes,
 * then against the object cache on a temporary file, and finally checks how empty entry texts are
 * filled. In the scripted cache the adding, replacing and asynchronous writes all end in SetValue,
 * which records the key and the thread under the mutex before it applies a fault. Tests set the
 * faults before the check starts and read the records only after RunSync has returned, so they
 * read them without locking.
 */
#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QMap>
#include <QSet>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "app/shell/StorageSelfCheck.h"
#include "core/services/LocalObjectCache.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "toolkit/json/JsonSerializer.h"

using brevinkart::StorageSelfCheck;
using namespace std::chrono_literals;

namespace {

// An in-memory cache whose awaitable operations suspend once, as real storage does, and whose
// writes a test can break. Safe to use from several threads; it notes which threads wrote.
class ScriptedCache : public brevinkart::ILocalObjectCache {
public:
    std::mutex mutex;
    QMap<QString, QVariant> values;
    // Its size before an append is the zero-based number of the coming write. Lost and failed
    // writes are listed too.
    QStringList writes;  // the keys, in the order they were written
    QSet<QThread*> writers;
    // SetValue still answers true for a lost write, so the loss shows only when the value is read
    // back.
    bool loseWrites = false;
    // Called with the mutex held, so it must not call back into the cache: the mutex is not
    // recursive and would deadlock.
    std::function<QString(const QString& key, const QString& text)> garble;  // may change a stored text
    // Counted from zero over both keys; -1 matches no write.
    int throwOnWrite = -1;                                                   // write number that fails
    // The first write of each key waits (a while at most) for the first write of the other key:
    // both get through only when the two runs are under way at the same time.
    bool meetFirstWrites = false;
    bool missedMeeting = false;

    bool Remove(const QString& key) override {
        std::lock_guard lock(mutex);
        return values.remove(key) == 1;
    }
    bool RemoveAll(const QStringList& keys) override {
        // Remove locks for each key itself, so holding the mutex around this loop would deadlock.
        // Keys that are not there do not change the answer.
        for (const QString& key : keys) Remove(key);
        return true;
    }
    bool FlushAll() override {
        std::lock_guard lock(mutex);
        values.clear();
        return true;
    }
    QVariant GetValue(const QString& key, QMetaType) override {
        std::lock_guard lock(mutex);
        // A key that is not there gives an invalid QVariant. The requested type is ignored, since
        // SetValue stores texts.
        return values.value(key);
    }
    // An existing key is overwritten, not refused.
    bool AddValue(const QString& key, const QVariant& value) override { return SetValue(key, value); }
    bool SetValue(const QString& key, const QVariant& value) override {
        // A unique_lock, because the wait below has to release the mutex for the other run to get
        // in.
        std::unique_lock lock(mutex);
        const int number = int(writes.size());
        // Worked out before the append; afterwards the key would always be found.
        const bool first = !writes.contains(key);
        writes.append(key);
        writers.insert(QThread::currentThread());
        if (meetFirstWrites && first) {
            // If the run on KeyA comes first, it waits with the mutex released. The run on KeyB
            // then appends its key and notifies, finds the condition already true and goes on, and
            // the first run wakes once the mutex is free.
            met_.notify_all();
            const auto bothStarted = [&] {
                return writes.contains(StorageSelfCheck::KeyA) && writes.contains(StorageSelfCheck::KeyB);
            };
            // False comes back only if the other key is still missing after five seconds. The
            // write then goes on, so a check that runs one after the other ends with a flag
            // instead of hanging.
            if (!met_.wait_for(lock, 5s, bothStarted)) missedMeeting = true;
        }
        // Thrown after the key was recorded, so a failed write still counts in writes. The lock is
        // released as the exception leaves.
        if (number == throwOnWrite) throw std::runtime_error("disk full");
        if (loseWrites) return true;
        QString text = value.toString();
        if (garble) text = garble(key, text);
        values.insert(key, text);
        return true;
    }
    bool ReplaceValue(const QString& key, const QVariant& value) override {
        {
            // This lock ends with its block because SetValue takes the same mutex. The test for
            // the key and the write are therefore two separate locked steps.
            std::lock_guard lock(mutex);
            if (!values.contains(key)) return false;
        }
        return SetValue(key, value);
    }

    QCoro::Task<bool> RemoveAsync(QString key) override {
        // Even a wait of zero suspends the coroutine until the thread's event loop runs. The
        // parameters are taken by value, here and below, so they outlive the caller's arguments
        // during that time.
        co_await QCoro::sleepFor(0ms);
        co_return Remove(key);
    }
    QCoro::Task<bool> RemoveAllAsync(QStringList keys) override {
        co_await QCoro::sleepFor(0ms);
        co_return RemoveAll(keys);
    }
    QCoro::Task<bool> FlushAllAsync() override {
        co_await QCoro::sleepFor(0ms);
        co_return FlushAll();
    }
    QCoro::Task<QVariant> GetValueAsync(QString key, QMetaType type) override {
        co_await QCoro::sleepFor(0ms);
        co_return GetValue(key, type);
    }
    QCoro::Task<bool> AddValueAsync(QString key, QVariant value) override {
        co_await QCoro::sleepFor(0ms);
        co_return AddValue(key, value);
    }
    QCoro::Task<bool> SetValueAsync(QString key, QVariant value) override {
        co_await QCoro::sleepFor(0ms);
        co_return SetValue(key, value);
    }
    QCoro::Task<bool> ReplaceValueAsync(QString key, QVariant value) override {
        co_await QCoro::sleepFor(0ms);
        co_return ReplaceValue(key, value);
    }

private:
    std::condition_variable met_;
};

}  // namespace

TEST(StorageSelfCheck, ReportsOnlyAfterBothRunsFinishedAndPassesOnSoundStorage) {
    auto cache = std::make_shared<ScriptedCache>();
    cache->meetFirstWrites = true;
    StorageSelfCheck check(cache);
    testsupport::RunSync(check.RunParallelCheckAsync());

    EXPECT_FALSE(check.HasFailed());
    // One write per pass and key: fewer would mean that RunSync returned before both runs were
    // done.
    ASSERT_EQ(cache->writes.size(), 2 * StorageSelfCheck::Passes);
    // The two runs are under way at the same time, on two threads other than the caller's.
    EXPECT_FALSE(cache->missedMeeting);
    EXPECT_EQ(cache->writers.size(), 2);
    EXPECT_FALSE(cache->writers.contains(QThread::currentThread()));
    // The text left under each key is that of its last pass.
    EXPECT_EQ(cache->values.value(StorageSelfCheck::KeyA), QStringLiteral("1000"));
    EXPECT_EQ(cache->values.value(StorageSelfCheck::KeyB), QStringLiteral("1000"));
}

TEST(StorageSelfCheck, AFaultyStorageIsReportedAndEveryPassStillRuns) {
    struct Case {
        const char* fault;
        std::function<void(ScriptedCache&)> arrange;
    };
    // The faults range from total to a single one: one wrong text, or one exception at the write
    // numbered 1500, must be enough to fail the check.
    const Case cases[] = {
        {"loses every write", [](ScriptedCache& cache) { cache.loseWrites = true; }},
        {"changes one text",
         [](ScriptedCache& cache) {
             cache.garble = [](const QString& key, const QString& text) {
                 return key == StorageSelfCheck::KeyB && text == QLatin1String("700") ? QStringLiteral("699") : text;
             };
         }},
        {"fails one write", [](ScriptedCache& cache) { cache.throwOnWrite = 1500; }},
    };
    for (const Case& c : cases) {
        // A new cache for each case, so neither faults nor recorded writes carry over.
        auto cache = std::make_shared<ScriptedCache>();
        c.arrange(*cache);
        StorageSelfCheck check(cache);
        testsupport::RunSync(check.RunParallelCheckAsync());
        EXPECT_TRUE(check.HasFailed()) << c.fault;
        // The full count also holds for the case that throws, so a failed write does not end its
        // run.
        EXPECT_EQ(cache->writes.size(), 2 * StorageSelfCheck::Passes) << c.fault;
    }
}

TEST(StorageSelfCheck, PassesOnTheObjectCache) {
    testsupport::TempFolder folder;
    auto cache = std::make_shared<brevinkart::LocalObjectCache>(folder.FilePath(QStringLiteral("check.db")),
                                                                std::make_shared<toolkit::JsonSerializer>());
    StorageSelfCheck check(cache);
    // Given a limit of 120 seconds, as these passes go through a file.
    testsupport::RunSync(check.RunParallelCheckAsync(), std::chrono::seconds(120));
    EXPECT_FALSE(check.HasFailed());
    EXPECT_EQ(cache->Get<QString>(StorageSelfCheck::KeyA), QStringLiteral("1000"));
}

TEST(StorageSelfCheck, EnsureEntryTextFillsOnlyAnEmptyEntry) {
    struct Case {
        QVariant text;
        QString expected;
    };
    // An invalid value, a null string and an empty string all count as empty. A single space is a
    // text and stays.
    const Case cases[] = {
        {QVariant(), StorageSelfCheck::DefaultEntryText},
        {QString(), StorageSelfCheck::DefaultEntryText},
        {QStringLiteral(""), StorageSelfCheck::DefaultEntryText},
        {QStringLiteral("3"), QStringLiteral("3")},
        {QStringLiteral(" "), QStringLiteral(" ")},
    };
    for (const Case& c : cases) {
        QObject entry;
        // Setting a dynamic property to an invalid QVariant leaves the object without it, so in
        // the first case the entry has no text property at all.
        entry.setProperty("text", c.text);
        StorageSelfCheck::EnsureEntryText(&entry);
        EXPECT_EQ(entry.property("text").toString(), c.expected);
    }
    // A null entry is accepted; getting past this call is the whole check.
    StorageSelfCheck::EnsureEntryText(nullptr);
}
