/*
 * Exercises the settings repositories on a real SQLite file in a temporary folder, alone and
 * together with the object cache on the same file. Values travel as JSON text in a row per key,
 * and each record type has its own table. The tests cover the basic operations, the asynchronous
 * calls, rows that cannot be read, writers on separate connections, and the container registration
 * that ties the parts together. Row counts are read with plain SQL on the fixture's connection, so
 * they do not rely on the repository under test.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/entities/FlagValue.h"
#include "core/entities/NumberValue.h"
#include "core/entities/TextValue.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/DataRepositoryB.h"
#include "core/services/LocalObjectCache.h"
#include "core/services/SettingsRecord.h"
#include "core/services/StorageSetup.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "toolkit/json/JsonSerializer.h"

namespace repositorytest {

// A second record type with the same two columns as the settings record, so that a repository can
// be given a table of its own. The key column is found through the PrimaryKey class info and the
// Qt properties, which exist at run time only because the .moc file is included at the end.
struct OtherRecord {
    Q_GADGET
    Q_CLASSINFO("PrimaryKey", "Key")
    Q_PROPERTY(QString Key MEMBER Key)
    Q_PROPERTY(QString Value MEMBER Value)
public:
    QString Key;
    QString Value;
};

// Has a number as its key and a date-time column, to follow a date-time from one connection to
// another.
struct Stamped {
    Q_GADGET
    Q_CLASSINFO("PrimaryKey", "Id")
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QDateTime When MEMBER When)
public:
    int Id = 0;
    QDateTime When;
};

}  // namespace repositorytest

namespace {

using brevinkart::DataRepositoryA;
using brevinkart::DataRepositoryB;
using brevinkart::FlagValue;
using brevinkart::NumberValue;
using brevinkart::SettingsRecord;
using brevinkart::SettingsStore;
using brevinkart::TextValue;
using testsupport::RunSync;
using toolkit::sqlite::LockedConnection;

class DataRepositoryTest : public ::testing::Test {
protected:
    QString Path() const { return folder.FilePath(QStringLiteral("app.db")); }

    // Must stay above the connection: members are set up in the order they are declared, and the
    // connection's initializer calls Path, which reads the folder. In the other direction, the
    // connection is closed before the folder goes.
    testsupport::TempFolder folder;
    std::shared_ptr<toolkit::JsonSerializer> serializer = std::make_shared<toolkit::JsonSerializer>();
    std::shared_ptr<LockedConnection> connection = std::make_shared<LockedConnection>(Path());
};

template <typename Repository>
void ExerciseStore(SettingsStore& store) {
    const QString key = QStringLiteral("MyStoreKey");
    // A missing key gives back the caller's default, and the check that follows shows that the
    // default was not stored on the way.
    EXPECT_EQ(RunSync(store.GetValueAsync(key, NumberValue(12))).Value, 12);
    EXPECT_FALSE(RunSync(store.ExistsAsync(key)));

    RunSync(store.SetValueAsync(key, NumberValue(7)));
    // The second write replaces the first, so 9 is read back and not 7.
    RunSync(store.SetValueAsync(key, NumberValue(9)));
    EXPECT_TRUE(RunSync(store.ExistsAsync(key)));
    EXPECT_EQ(RunSync(store.GetValueAsync(key, NumberValue())).Value, 9);
    // Keys are compared with case.
    EXPECT_FALSE(RunSync(store.ExistsAsync(QStringLiteral("mystorekey"))));

    // Leaves the store without this key, which the row count in the calling test relies on.
    // Removing a missing key is an error, not a silent success.
    RunSync(store.RemoveValueAsync(key));
    EXPECT_FALSE(RunSync(store.ExistsAsync(key)));
    EXPECT_THROW(RunSync(store.RemoveValueAsync(key)), std::out_of_range);
}

TEST_F(DataRepositoryTest, SetGetExistsAndRemoveForBothRepositoryTypes) {
    DataRepositoryA<SettingsRecord> a(connection, serializer);
    DataRepositoryB<repositorytest::OtherRecord> b(connection, serializer);
    ExerciseStore<decltype(a)>(a);
    ExerciseStore<decltype(b)>(b);
    // The same key in both repositories, with opposite values on one connection, shows that the
    // tables are separate. The second read from b passes true as its default, so a lost row could
    // not pass for the stored false.
    a.SetValue(QStringLiteral("k"), FlagValue(true));
    b.SetValue(QStringLiteral("k"), FlagValue(false));
    EXPECT_TRUE(a.GetValue(QStringLiteral("k"), FlagValue()).Value);
    EXPECT_FALSE(b.GetValue(QStringLiteral("k"), FlagValue(true)).Value);
    // One row per key.
    a.SetValue(QStringLiteral("k"), FlagValue(false));
    EXPECT_EQ(connection->ExecuteScalar(QStringLiteral("SELECT count(*) FROM SettingsRecord")).toInt(), 1);
}

TEST_F(DataRepositoryTest, EveryAwaitableIsCompleteWhenReturned) {
    DataRepositoryA<SettingsRecord> store(connection, serializer);
    // The work is done during each call and not when the task is awaited, so the order of these
    // five lines is the order of the database operations.
    auto set = store.SetValueAsync(QStringLiteral("lang"), TextValue(QStringLiteral("nb-NO")));
    auto get = store.GetValueAsync(QStringLiteral("lang"), TextValue());
    auto exists = store.ExistsAsync(QStringLiteral("lang"));
    auto remove = store.RemoveValueAsync(QStringLiteral("lang"));
    // The row is already gone, yet the call itself does not throw. The error waits in the finished
    // task until that is awaited.
    auto removeAgain = store.RemoveValueAsync(QStringLiteral("lang"));
    EXPECT_TRUE(set.isReady());
    EXPECT_TRUE(get.isReady());
    EXPECT_TRUE(exists.isReady());
    EXPECT_TRUE(remove.isReady());
    EXPECT_TRUE(removeAgain.isReady());
    // Awaited after the row was removed, but the value was read when the call was made.
    EXPECT_EQ(RunSync(std::move(get)).Value, QStringLiteral("nb-NO"));
    EXPECT_THROW(RunSync(std::move(removeAgain)), std::out_of_range);
}

TEST_F(DataRepositoryTest, ExistingTableKeepsItsRowsAndUnreadableRowsNameTheKey) {
    {
        // The block ends this repository's life before the second one is built on the table it
        // leaves behind. Building a repository must accept an existing table and keep its rows.
        DataRepositoryA<SettingsRecord> first(connection, serializer);
        first.SetValue(QStringLiteral("price"), FlagValue(true));
    }
    DataRepositoryA<SettingsRecord> second(std::make_shared<LockedConnection>(Path()), serializer);
    EXPECT_TRUE(second.GetValue(QStringLiteral("price"), FlagValue()).Value);

    // Written past the repository, which would not produce such text: the JSON is cut short and
    // holds a text where a flag belongs.
    connection->Execute(QStringLiteral("INSERT INTO SettingsRecord (Key, Value) VALUES (?, ?)"),
                        {QStringLiteral("broken"), QStringLiteral("{\"Value\": \"not a flag\"")});
    // A row that is there but cannot be read must not be answered with the default, as a missing
    // one is; the caller gets an error that names the key.
    try {
        second.GetValue(QStringLiteral("broken"), FlagValue());
        FAIL() << "a corrupt row must not read";
    } catch (const brevinkart::StoredValueError& error) {
        EXPECT_EQ(error.Key(), QStringLiteral("broken"));
    }
    EXPECT_THROW(RunSync(second.GetValueAsync(QStringLiteral("broken"), FlagValue())), brevinkart::StoredValueError);
}

// The cache and the settings store on one file, each on its own connection,
// written at once from a background thread and the UI thread.
TEST_F(DataRepositoryTest, TwoStoresOnOneFileLoseNothingUnderConcurrentUse) {
    auto cache = std::make_shared<brevinkart::LocalObjectCache>(Path(), serializer);
    DataRepositoryA<SettingsRecord> settings(connection, serializer);
    constexpr int kWrites = 1000;
    // Each thread adds to this in its own catch block, because an exception leaving a thread
    // function would end the whole program.
    std::atomic<int> failures{0};
    std::string firstError;
    std::thread background([&] {
        try {
            for (int i = 0; i < kWrites; ++i) cache->Set(QStringLiteral("c%1").arg(i), NumberValue(i));
        } catch (const std::exception& error) {
            // The atomic increment returns 0 to one thread only, so firstError has a single
            // writer. The main thread reads it after the join.
            if (failures++ == 0) firstError = error.what();
        }
    });
    try {
        for (int i = 0; i < kWrites; ++i) {
            settings.SetValue(QStringLiteral("s%1").arg(i), NumberValue(i));
            // Mixes reads into the writes, at a key that is already stored: i = 100 reads s50. The
            // value is not checked, only that the read does not fail.
            if (i % 50 == 0) settings.GetValue(QStringLiteral("s%1").arg(i / 2), NumberValue());
        }
    } catch (const std::exception& error) {
        if (failures++ == 0) firstError = error.what();
    }
    background.join();
    EXPECT_EQ(failures.load(), 0) << firstError;
    // Read on the settings connection, so it also shows that the rows written on the cache's
    // connection are visible from another one.
    EXPECT_EQ(connection->ExecuteScalar(QStringLiteral("SELECT count(*) FROM CacheRecord")).toInt(), kWrites);
    EXPECT_EQ(connection->ExecuteScalar(QStringLiteral("SELECT count(*) FROM SettingsRecord")).toInt(), kWrites);
    EXPECT_EQ(cache->Get<NumberValue>(QStringLiteral("c999")).Value, 999);
}

// Two settings stores on their own connections to one file write the same new
// keys at once. Each look-up and its write are one step, so neither finds a
// key absent and then collides with the row the other added meanwhile.
TEST_F(DataRepositoryTest, WritersOnTwoConnectionsAddingOneKeyBothSucceed) {
    constexpr int kKeys = 300;
    DataRepositoryA<SettingsRecord> first(connection, serializer);
    DataRepositoryA<SettingsRecord> second(std::make_shared<LockedConnection>(Path()), serializer);
    // Both threads wait for this flag, so neither gets a head start while the other is still being
    // created.
    std::atomic<bool> go{false};
    std::atomic<int> failures{0};
    // Guards the text, which both threads may write. It is read without the lock once both have
    // been joined.
    std::mutex errorMutex;
    std::string firstError;
    const auto write = [&](SettingsStore& store, int offset) {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < kKeys; ++i) {
            // Inside the loop, so that one failed write is counted and the remaining keys are
            // still contended.
            try {
                store.SetValue(QStringLiteral("k%1").arg(i), NumberValue(offset + i));
            } catch (const std::exception& error) {
                std::lock_guard lock(errorMutex);
                if (failures++ == 0) firstError = error.what();
            }
        }
    };
    // std::thread copies its arguments, so std::ref is needed to hand over the store itself. The
    // offsets make the writers' values differ: k5 gets 5 from one and 1005 from the other. Either
    // may be written last, so the test does not check which one stays.
    std::thread one(write, std::ref(first), 0);
    std::thread other(write, std::ref(second), 1000);
    go.store(true);
    one.join();
    other.join();
    EXPECT_EQ(failures.load(), 0) << firstError;
    // 300 and not 600, since both writers used the same keys and a key has one row.
    EXPECT_EQ(connection->ExecuteScalar(QStringLiteral("SELECT count(*) FROM SettingsRecord")).toInt(), kKeys);
}

TEST_F(DataRepositoryTest, StorageSetupRegistersBothConnectionsOnOneFile) {
    toolkit::ContainerBuilder builder;
    // The registration takes the serializer from the container, so the test has to supply it.
    builder.RegisterInstance<toolkit::ITextSerializer>(serializer);
    brevinkart::StorageSetup::Register(builder, Path());
    auto container = builder.Build();

    // The interface and the class resolve to separate cache objects, while the connection and the
    // settings store are each shared. The pointers are cast to void because their types differ.
    auto cache1 = container->Resolve<brevinkart::ILocalObjectCache>();
    auto cache2 = container->Resolve<brevinkart::LocalObjectCache>();
    EXPECT_NE(static_cast<void*>(cache1.get()), static_cast<void*>(cache2.get()));
    auto repositoryConnection = container->Resolve<LockedConnection>();
    EXPECT_EQ(repositoryConnection, container->Resolve<LockedConnection>());
    auto settings = container->Resolve<SettingsStore>();
    EXPECT_EQ(settings, container->Resolve<SettingsStore>());

    // The same key goes into the cache and the settings without a clash. Reading through the
    // second cache shows that both caches work on one file.
    cache1->Set(QStringLiteral("k"), TextValue(QStringLiteral("cached")));
    settings->SetValue(QStringLiteral("k"), TextValue(QStringLiteral("setting")));
    EXPECT_EQ(cache2->Get<TextValue>(QStringLiteral("k")).Value, QStringLiteral("cached"));
    EXPECT_EQ(settings->GetValue(QStringLiteral("k"), TextValue()).Value, QStringLiteral("setting"));

    // Date-times written through one connection read back through the other.
    repositorytest::Stamped stamped;
    stamped.Id = 1;
    // Where Central European time applies, clocks skip 02:30 on this day, so treating the stored
    // text as local time would shift it. The 5 ms show that milliseconds are kept as well.
    stamped.When = QDateTime(QDate(2026, 3, 29), QTime(2, 30, 0, 5), Qt::UTC);
    cache2->CreateTable<repositorytest::Stamped>();
    cache2->Insert(stamped);
    EXPECT_EQ(repositoryConnection->Find<repositorytest::Stamped>(1)->When, stamped.When);

    // A file that cannot be opened fails the resolution, naming the file.
    toolkit::ContainerBuilder broken;
    broken.RegisterInstance<toolkit::ITextSerializer>(serializer);
    // The folder in this path does not exist, and opening a database file does not create folders.
    const QString missing = folder.FilePath(QStringLiteral("missing/app.db"));
    brevinkart::StorageSetup::Register(broken, missing);
    // Building the container succeeds, because the file is opened only when something that needs
    // it is resolved.
    auto brokenContainer = broken.Build();
    try {
        brokenContainer->Resolve<SettingsStore>();
        FAIL() << "a missing folder must fail";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing.toStdString()), std::string::npos) << error.what();
    }
}

}  // namespace

#include "DataRepositoryTest.moc"
