/*
 * Exercises a SQLite layer that maps record types to tables, using real files in a temporary
 * folder. The fixture gives each test a new database in which the Item table exists. Tests write
 * through its connection and often read back with plain SQL or through a second connection on the
 * same path, which checks the stored form apart from the mapping. The asynchronous test wraps the
 * same connection and runs a coroutine to its end with RunSync. The record types need their
 * generated meta-object code, which is included at the end.
 */
#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <atomic>
#include <thread>

#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "toolkit/sqlite/AsyncConnection.h"
#include "toolkit/sqlite/LockedConnection.h"
#include "toolkit/sqlite/Ticks.h"

namespace sqlitetest {

// The class infos refer to properties by their text, so renaming Key or Name means changing those
// strings as well. The member types cover text, a 64-bit integer, a floating-point number, a flag
// and a moment in time.
struct Item {
    Q_GADGET
    Q_CLASSINFO("PrimaryKey", "Key")
    Q_CLASSINFO("Indexes", "Name")
    Q_PROPERTY(QString Key MEMBER Key)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(qint64 Count MEMBER Count)
    Q_PROPERTY(double Price MEMBER Price)
    Q_PROPERTY(bool Flag MEMBER Flag)
    Q_PROPERTY(QDateTime When MEMBER When)
    Q_PROPERTY(bool HasName READ HasName STORED false)
public:
    QString Key;
    QString Name;
    qint64 Count = 0;
    double Price = 0;
    bool Flag = false;
    QDateTime When;
    // Computed from Name and without a setter, so there is nothing to load a column into. Its
    // property is declared as not stored.
    bool HasName() const { return !Name.isEmpty(); }
};

// A string list has no column type here. The mapping test expects the error to name the property
// Tags.
struct Unstorable {
    Q_GADGET
    Q_PROPERTY(QString Key MEMBER Key)
    Q_PROPERTY(QStringList Tags MEMBER Tags)
public:
    QString Key;
    QStringList Tags;
};

}  // namespace sqlitetest

namespace {

using sqlitetest::Item;
using toolkit::sqlite::AsyncConnection;
using toolkit::sqlite::LockedConnection;
using toolkit::sqlite::TableMapping;

// The moment is in UTC and has 123 milliseconds, so a round trip that dropped the fraction or
// shifted the zone would show up as a difference.
Item MakeItem(const QString& key, const QString& name = QStringLiteral("name"), qint64 count = 1) {
    Item item;
    item.Key = key;
    item.Name = name;
    item.Count = count;
    item.Price = 2.5;
    item.Flag = true;
    item.When = QDateTime(QDate(2024, 3, 31), QTime(1, 59, 58, 123), Qt::UTC);
    return item;
}

class SqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection = std::make_shared<LockedConnection>(Path());
        connection->CreateTable<Item>();
    }
    QString Path() const { return folder.FilePath(QStringLiteral("test.db")); }

    // Declared before the connection, and therefore destroyed after it: the fixture lets go of the
    // database before the folder is removed.
    testsupport::TempFolder folder;
    std::shared_ptr<LockedConnection> connection;
};

TEST_F(SqliteTest, RecordsRoundTripAndChangeByPrimaryKey) {
    Item item = MakeItem(QStringLiteral("a"));
    // 2^53 + 1 is 9007199254740993, which a double cannot hold. If the value passed through one on
    // its way, it would come back as 9007199254740992.
    item.Count = (qint64(1) << 53) + 1;
    EXPECT_EQ(connection->Insert(item), 1);

    auto found = connection->Find<Item>(QStringLiteral("a"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Name, item.Name);
    EXPECT_EQ(found->Count, item.Count);
    EXPECT_DOUBLE_EQ(found->Price, 2.5);
    EXPECT_TRUE(found->Flag);
    EXPECT_EQ(found->When, item.When);

    item.Name = QStringLiteral("renamed");
    // The results count the rows touched. Updating an absent key gives 0 and does not insert the
    // record.
    EXPECT_EQ(connection->Update(item), 1);
    EXPECT_EQ(connection->Get<Item>(QStringLiteral("a")).Name, QStringLiteral("renamed"));
    EXPECT_EQ(connection->Update(MakeItem(QStringLiteral("absent"))), 0);

    EXPECT_EQ(connection->Delete<Item>(QStringLiteral("a")), 1);
    EXPECT_EQ(connection->Delete<Item>(QStringLiteral("a")), 0);
    // Find reports a missing key by an empty result, while Get treats it as an error and throws.
    EXPECT_FALSE(connection->Find<Item>(QStringLiteral("a")));
    EXPECT_THROW(connection->Get<Item>(QStringLiteral("a")), std::out_of_range);
}

TEST_F(SqliteTest, NullValuesAreStoredAsNull) {
    // A default QString is null, which Qt distinguishes from an empty string, and a default
    // QDateTime is invalid.
    Item item = MakeItem(QStringLiteral("null"), QString());
    item.When = QDateTime();
    connection->Insert(item);
    // Asking in SQL shows what was really stored; reading through the mapping alone could hide a
    // placeholder value. The column name When is quoted because it is an SQL keyword.
    EXPECT_EQ(
        connection->ExecuteScalar(QStringLiteral("SELECT count(*) FROM Item WHERE Name IS NULL AND \"When\" IS NULL"))
            .toInt(),
        1);
    const Item read = connection->Get<Item>(QStringLiteral("null"));
    EXPECT_TRUE(read.Name.isNull());
    EXPECT_FALSE(read.When.isValid());
}

TEST_F(SqliteTest, CreateTableIsIdempotentAndKeepsRows) {
    connection->Insert(MakeItem(QStringLiteral("kept")));
    connection->CreateTable<Item>();
    // Creating the table again from a separate connection must also leave the existing row in
    // place.
    LockedConnection second(Path());
    second.CreateTable<Item>();
    EXPECT_EQ(second.Query<Item>().size(), 1u);
    // The declared index exists.
    EXPECT_EQ(connection
                  ->ExecuteScalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                                 "tbl_name = 'Item'"))
                  .toInt(),
              2);  // the primary key's own index and the declared one
}

TEST_F(SqliteTest, TextThatLooksLikeSqlIsStoredAndFoundLiterally) {
    // Pasted into a statement, this text would close the string literal and drop the table. As a
    // bound value it is plain data, usable even as a primary key.
    const QString hostile = QStringLiteral("x'; DROP TABLE \"Item\"; --");
    connection->Insert(MakeItem(hostile, hostile));
    connection->Insert(MakeItem(QStringLiteral("other")));

    const auto byName = connection->Query<Item>(QStringLiteral("Name = ?"), {hostile});
    ASSERT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName[0].Key, hostile);
    EXPECT_EQ(connection->Get<Item>(hostile).Name, hostile);
    // If this text became part of the condition, it would be true for both rows. Bound as a value,
    // it equals no name.
    EXPECT_EQ(connection->Query<Item>(QStringLiteral("Name = ?"), {QStringLiteral("' OR '1'='1")}).size(), 0u);
    EXPECT_EQ(connection->Delete<Item>(hostile), 1);
    // The remaining row shows that the table survived and that the delete touched just the one
    // key.
    EXPECT_EQ(connection->Query<Item>().size(), 1u);
}

TEST_F(SqliteTest, DuplicateKeyFailsWithConstraintErrorAndKeepsFirst) {
    connection->Insert(MakeItem(QStringLiteral("k"), QStringLiteral("first")));
    try {
        connection->Insert(MakeItem(QStringLiteral("k"), QStringLiteral("second")));
        FAIL() << "a second insert of one key must fail";
    } catch (const SQLite::Exception& error) {
        // SQLITE_CONSTRAINT is the general result code for a broken constraint, here the primary
        // key.
        EXPECT_EQ(error.getErrorCode(), SQLITE_CONSTRAINT);
    }
    EXPECT_EQ(connection->Get<Item>(QStringLiteral("k")).Name, QStringLiteral("first"));
    EXPECT_EQ(connection->InsertOrReplace(MakeItem(QStringLiteral("k"), QStringLiteral("second"))), 1);
    EXPECT_EQ(connection->Get<Item>(QStringLiteral("k")).Name, QStringLiteral("second"));
}

TEST_F(SqliteTest, SeveralRowsInOneTransactionAreAllOrNothing) {
    EXPECT_EQ(connection->InsertAll(std::vector<Item>{MakeItem("a"), MakeItem("b")}), 2);
    // "c" goes in first, then "a" collides with the earlier row. The whole batch is undone, so the
    // count stays at 2 and neither "c" nor "d" is left behind.
    EXPECT_THROW(connection->InsertAll(std::vector<Item>{MakeItem("c"), MakeItem("a"), MakeItem("d")}),
                 SQLite::Exception);
    EXPECT_EQ(connection->Query<Item>().size(), 2u);

    // A failing inner step rolls back only itself.
    connection->RunInTransaction([&] {
        connection->Insert(MakeItem("e"));
        // The exception is caught inside the outer step. If it escaped from there, the outer
        // transaction would fail too and "e" would be lost with "f".
        EXPECT_THROW(connection->RunInTransaction([&] {
            connection->Insert(MakeItem("f"));
            throw std::runtime_error("inner");
        }),
                     std::runtime_error);
    });
    EXPECT_TRUE(connection->Find<Item>(QStringLiteral("e")));
    EXPECT_FALSE(connection->Find<Item>(QStringLiteral("f")));
}

TEST_F(SqliteTest, TwoConnectionsOnOneFileLoseNothingUnderConcurrentWrites) {
    auto second = std::make_shared<LockedConnection>(Path());
    constexpr int kWrites = 1000;
    std::atomic<int> failures{0};
    std::string firstError;
    // Both threads run this with their own connection and key prefix, so their keys cannot
    // collide. Exceptions are caught here because one that escapes a thread ends the program. A
    // failure also ends that writer's loop.
    auto writer = [&](std::shared_ptr<LockedConnection> target, QString prefix) {
        try {
            for (int i = 0; i < kWrites; ++i) {
                target->Insert(MakeItem(prefix + QString::number(i)));
                // Reads are mixed in among the writes. The key i / 2 is never above i, so its row
                // has already been written by this thread.
                if (i % 10 == 0) target->Find<Item>(prefix + QString::number(i / 2));
                if (i % 100 == 0)
                    target->InsertAll(
                        std::vector<Item>{MakeItem(prefix + QStringLiteral("batch") + QString::number(i))});
            }
        } catch (const std::exception& error) {
            // The post-increment lets just the first failing thread write firstError. The main
            // thread reads it after both joins, so no lock is needed.
            if (failures++ == 0) firstError = error.what();
        }
    };
    std::thread one(writer, connection, QStringLiteral("one-"));
    std::thread two(writer, second, QStringLiteral("two-"));
    one.join();
    two.join();
    EXPECT_EQ(failures.load(), 0) << firstError;
    // Each writer adds 1000 single rows plus a batch row for i = 0, 100, ... 900, which makes 1010
    // rows, or 2020 for the two.
    EXPECT_EQ(connection->ExecuteScalar(QStringLiteral("SELECT count(*) FROM Item")).toInt(), 2 * (kWrites + 10));
}

TEST_F(SqliteTest, DateTimesAreStoredAsTicks) {
    struct Case {
        QDateTime moment;
        qint64 ticks;
    };
    // Ticks count from the start of year 1 in steps of 100 nanoseconds, so a millisecond is 10,000
    // ticks. The last row is one millisecond before the 1970 value: 621355968000000000 - 10000 =
    // 621355967999990000.
    const Case cases[] = {
        {QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC), 0},
        {QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC), 621355968000000000},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC), 630822816000000000},
        {QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 999), Qt::UTC), 621355967999990000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(toolkit::sqlite::DateTimeToTicks(c.moment), c.ticks);
        EXPECT_EQ(toolkit::sqlite::TicksToDateTime(c.ticks), c.moment);

        Item item = MakeItem(QStringLiteral("t"));
        item.When = c.moment;
        // The rows of the table share the key "t", so a plain insert would fail from the second
        // one on.
        connection->InsertOrReplace(item);
        EXPECT_EQ(connection->ExecuteScalar(QStringLiteral("SELECT \"When\" FROM Item WHERE Key = ?"), {item.Key})
                      .toLongLong(),
                  c.ticks);
        LockedConnection other(Path());
        EXPECT_EQ(other.Get<Item>(item.Key).When, c.moment);
    }
    // Sub-millisecond ticks before the epoch round down, not towards it.
    EXPECT_EQ(toolkit::sqlite::TicksToDateTime(621355967999999999).toMSecsSinceEpoch(), -1);
}

TEST_F(SqliteTest, FilesThatCannotBeOpenedNameTheFile) {
    const QString missingFolder = folder.FilePath(QStringLiteral("no/such/folder/app.db"));
    const QString notADatabase = folder.FilePath(QStringLiteral("notes.db"));
    QFile file(notADatabase);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and can be read, but its content lacks the header of a database. SQLite
    // looks at the header on first access and not on opening, so the constructor has to touch the
    // file for the failure to appear here.
    file.write(QByteArray(4096, 'x'));
    file.close();

    for (const QString& path : {missingFolder, notADatabase}) {
        try {
            LockedConnection broken(path);
            ADD_FAILURE() << "opening " << path.toStdString() << " must fail";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos) << error.what();
        }
    }
}

TEST_F(SqliteTest, RecordTypesThatCannotBeMappedAreRejected) {
    try {
        // The rejection comes from building the mapping, before any connection or table is
        // involved.
        TableMapping::Of<sqlitetest::Unstorable>();
        FAIL() << "a list property cannot be a column";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("Tags"), std::string::npos) << error.what();
    }
}

// The reference parameters must outlive the coroutine, which holds because the caller runs it to
// completion before its locals go away. A thread id is noted after an await to show where
// execution continued.
QCoro::Task<void> AsyncRoundTrip(AsyncConnection& async, std::vector<Qt::HANDLE>& resumedOn, Qt::HANDLE& workedOn) {
    co_await async.InsertAsync(MakeItem(QStringLiteral("async")));
    resumedOn.push_back(QThread::currentThreadId());
    auto found = co_await async.FindAsync<Item>(QStringLiteral("async"));
    resumedOn.push_back(QThread::currentThreadId());
    // The assertions in a coroutine must be of the EXPECT kind: the ASSERT macros contain a plain
    // return, which does not compile here.
    EXPECT_TRUE(found);
    co_await async.RunInTransactionAsync([&](LockedConnection& c) {
        // Written inside the transaction callback, so it names the thread that does the database
        // work. The caller reads it after the await has finished.
        workedOn = QThread::currentThreadId();
        c.Insert(MakeItem(QStringLiteral("async-2")));
    });
    resumedOn.push_back(QThread::currentThreadId());
    const auto rows = co_await async.QueryAsync<Item>();
    EXPECT_EQ(rows.size(), 2u);
}

TEST_F(SqliteTest, AsyncOperationsWorkOnAWorkerAndResumeOnTheCallingThread) {
    AsyncConnection async(connection);
    std::vector<Qt::HANDLE> resumedOn;
    Qt::HANDLE workedOn = nullptr;
    testsupport::RunSync(AsyncRoundTrip(async, resumedOn, workedOn));
    ASSERT_EQ(resumedOn.size(), 3u);
    for (Qt::HANDLE thread : resumedOn) EXPECT_EQ(thread, QThread::currentThreadId());
    EXPECT_NE(workedOn, QThread::currentThreadId());

    // Failures arrive where the task is awaited.
    EXPECT_THROW(testsupport::RunSync(async.InsertAsync(MakeItem(QStringLiteral("async")))), SQLite::Exception);
    EXPECT_THROW(testsupport::RunSync(async.GetAsync<Item>(QStringLiteral("absent"))), std::out_of_range);
}

}  // namespace

#include "SqliteTest.moc"
