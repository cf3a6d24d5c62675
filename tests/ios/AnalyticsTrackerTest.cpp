/*
 * Exercises the analytics tracker's path from a call, through a queue in a database, to JSON
 * batches posted to a collector. A loopback server is scripted to accept or refuse, and the tests
 * compare the requests it recorded with the tracker's queued and dropped counts. Trackers made by
 * the fixture share one database connection, so a second tracker picks up what the first left. The
 * last test covers a process that dies, by running the crash in a child and opening its database
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ios/services/IosAnalyticsTracker.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "toolkit/sqlite/LockedConnection.h"

namespace {

using namespace std::chrono_literals;
using brevinkart::AnalyticsEventCategory;
using brevinkart::ios::IosAnalyticsTracker;
using testsupport::RunSync;
using testsupport::ScriptedReply;

// 204 is a success without a body; the tests expect hits answered this way to leave the queue.
ScriptedReply Accepted() {
    ScriptedReply reply;
    reply.Status = 204;
    return reply;
}

// 503 stands for a collector that is down; hits answered this way must stay queued.
ScriptedReply Unavailable() {
    ScriptedReply reply;
    reply.Status = 503;
    reply.Body = R"({"Status":503,"Message":"down"})";
    return reply;
}

// A tracker on a database file in a temporary folder, sending to a loopback collector.
class AnalyticsTrackerTest : public ::testing::Test {
protected:
    // Each call makes a new tracker on the same database_, which lets a test imitate a restart.
    // Small limits are passed in where a test has to fill the queue or split it into batches.
    std::unique_ptr<IosAnalyticsTracker> NewTracker(int maxQueued = 1000, int batchSize = 100) {
        IosAnalyticsTracker::Options options;
        options.Collector = server_.Url("/analytics");
        options.TrackingId = QStringLiteral("test-id");
        options.Language = QStringLiteral("sv-SE");
        options.MaxQueuedHits = maxQueued;
        options.BatchSize = batchSize;
        return std::make_unique<IosAnalyticsTracker>(database_, network_, clock_, options);
    }

    // The batches the collector received, as sent.
    std::vector<QJsonObject> Batches() const {
        // Rebuilt from the server's recorded requests on each call, so ClearRequests also empties
        // what this and Hits return.
        std::vector<QJsonObject> batches;
        for (const auto& request : server_.Requests())
            if (request.Method == "POST" && request.Path == "/analytics")
                batches.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(request.Body)).object());
        return batches;
    }

    // Every hit received, in order.
    QJsonArray Hits() const {
        QJsonArray hits;
        for (const auto& batch : Batches())
            for (const auto& hit : batch[QStringLiteral("Hits")].toArray()) hits.append(hit);
        return hits;
    }

    testsupport::TempFolder folder_;
    testsupport::LoopbackHttpServer server_;
    // Declared after folder_, so the fixture gives up its connection before the folder is
    // destroyed.
    std::shared_ptr<toolkit::sqlite::LockedConnection> database_ =
        std::make_shared<toolkit::sqlite::LockedConnection>(folder_.FilePath(QStringLiteral("app.db")));
    std::shared_ptr<QNetworkAccessManager> network_ = std::make_shared<QNetworkAccessManager>();
    std::shared_ptr<testsupport::FakeClock> clock_ = std::make_shared<testsupport::FakeClock>();
};

TEST_F(AnalyticsTrackerTest, CallsBecomeTheseHits) {
    server_.Script("POST", "/analytics", Accepted());
    auto tracker = NewTracker();
    struct Case {
        const char* name;
        std::function<void(IosAnalyticsTracker&)> call;
        QJsonObject hit;  // the hit's fields besides Language and Time
    };
    // The cases run in this order on one tracker, and its state carries over. The first three
    // expect no Screen; the fourth sets ProductSearchPage, which all later cases then expect.
    // Moving a case across that point changes its expected hit.
    const std::vector<Case> cases = {
        {"event without a value has no Value",
         [](auto& t) { t.TrackEvent(AnalyticsEventCategory::Store, QStringLiteral("Call"), QStringLiteral("s1"), {}); },
         {{"Type", "event"}, {"Category", "store"}, {"Action", "Call"}, {"Label", "s1"}}},
        {"event with value 0 carries 0",
         [](auto& t) { t.TrackEvent(AnalyticsEventCategory::Product, QStringLiteral("Add"), QString(), 0); },
         {{"Type", "event"}, {"Category", "product"}, {"Action", "Add"}, {"Label", ""}, {"Value", 0}}},
        {"a large value is kept whole",
         [](auto& t) {
             // 4100000001 is above 2147483647, the largest signed 32-bit number, so a value
             // narrowed to int on the way would not compare equal.
             t.TrackEvent(AnalyticsEventCategory::Region, QStringLiteral("Pick"), QStringLiteral("x"), 4100000001);
         },
         {{"Type", "event"},
          {"Category", "region"},
          {"Action", "Pick"},
          {"Label", "x"},
          {"Value", qint64(4100000001)}}},
        {"screen sets the screen name",
         [](auto& t) { t.TrackScreen(QStringLiteral("ProductSearchPage")); },
         {{"Type", "screen"}, {"Screen", "ProductSearchPage"}}},
        {"the screen name stays on later hits",
         [](auto& t) {
             t.TrackTiming(QStringLiteral("Load"), 250, QStringLiteral("search"), QStringLiteral("page 0"));
         },
         {{"Type", "timing"},
          {"Screen", "ProductSearchPage"},
          {"Category", "Load"},
          {"Milliseconds", 250},
          {"Name", "search"},
          {"Label", "page 0"}}},
        {"page with properties",
         [](auto& t) {
             RunSync(t.TrackPage(QStringLiteral("CategoryPage"), QMap<QString, QString>{{"CategoryId", "1000"}}));
         },
         {{"Type", "page"},
          {"Screen", "ProductSearchPage"},
          {"Page", "CategoryPage"},
          {"Properties", QJsonObject{{"CategoryId", "1000"}}}}},
        {"page with an empty map keeps it",
         [](auto& t) { RunSync(t.TrackPage(QStringLiteral("Start"), QMap<QString, QString>{})); },
         {{"Type", "page"}, {"Screen", "ProductSearchPage"}, {"Page", "Start"}, {"Properties", QJsonObject{}}}},
        {"page without properties has none",
         [](auto& t) { RunSync(t.TrackPage(QStringLiteral("Sleep"), std::nullopt)); },
         {{"Type", "page"}, {"Screen", "ProductSearchPage"}, {"Page", "Sleep"}}},
        {"an error report is a non-fatal exception hit with its details",
         [](auto& t) { t.ReportError(std::make_exception_ptr(std::runtime_error("no route")), QStringLiteral("map")); },
         {{"Type", "exception"}, {"Screen", "ProductSearchPage"}, {"Description", "no route (map)"}, {"Fatal", false}}},
    };
    for (const auto& c : cases) c.call(*tracker);
    // The language changes while the earlier hits have not yet been flushed by the test. They must
    // still arrive as sv-se, so a hit keeps the language from the time it was made, not from the
    // time it is sent.
    tracker->SetLanguage(QStringLiteral("de-DE"));
    tracker->TrackException(QStringLiteral("late"), false);

    EXPECT_TRUE(RunSync(tracker->FlushAsync()));
    const QJsonArray hits = Hits();
    // One more than the cases, for the exception tracked after the language change. The fatal
    // check also keeps the indexing below within the array.
    ASSERT_EQ(hits.size(), static_cast<qsizetype>(cases.size()) + 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        QJsonObject hit = hits[static_cast<qsizetype>(i)].toObject();
        // take removes the field as it reads it. With Language and Time gone, the rest is compared
        // as a whole object, so an extra field fails the test as surely as a missing one.
        EXPECT_EQ(hit.take(QStringLiteral("Language")).toString(), QStringLiteral("sv-se")) << cases[i].name;
        EXPECT_EQ(hit.take(QStringLiteral("Time")).toString(), QStringLiteral("2026-06-15T12:00:00.000Z"));
        EXPECT_EQ(hit, cases[i].hit) << cases[i].name;
    }
    EXPECT_EQ(hits.last()[QStringLiteral("Language")].toString(), QStringLiteral("de-de"))
        << "SetLanguage holds for later hits, in lower case";
    EXPECT_EQ(Batches().front()[QStringLiteral("TrackingId")].toString(), QStringLiteral("test-id"));
    EXPECT_EQ(tracker->QueuedHits(), 0);
}

TEST_F(AnalyticsTrackerTest, HitsQueuedWhileTheCollectorIsDownAreDeliveredOnceItIsBack) {
    server_.Script("POST", "/analytics", Unavailable());
    // A batch size of 2 makes the five hits below need more than one request.
    auto tracker = NewTracker(1000, 2);
    for (int i = 0; i < 5; ++i)
        tracker->TrackEvent(AnalyticsEventCategory::List, QStringLiteral("Add"), QString::number(i), i);
    EXPECT_FALSE(RunSync(tracker->FlushAsync()));
    EXPECT_EQ(tracker->QueuedHits(), 5) << "a refused batch stays queued";

    // The queue is in the database: a tracker made after a restart sends it.
    tracker.reset();
    server_.Script("POST", "/analytics", Accepted());
    // Drops the refused requests from the record, so that the batches counted below are only those
    // sent by the second tracker.
    server_.ClearRequests();
    tracker = NewTracker(1000, 2);
    EXPECT_TRUE(RunSync(tracker->FlushAsync()));
    // Five hits in batches of two go out as 2, 2 and 1, which makes three requests.
    EXPECT_EQ(Batches().size(), 3u) << "batches of two, oldest first";
    QStringList labels;
    for (const auto& hit : Hits()) labels << hit[QStringLiteral("Label")].toString();
    EXPECT_EQ(labels, (QStringList{"0", "1", "2", "3", "4"}));

    server_.ClearRequests();
    EXPECT_TRUE(RunSync(tracker->FlushAsync()));
    EXPECT_TRUE(Batches().empty()) << "nothing is sent twice";
}

TEST_F(AnalyticsTrackerTest, AFullQueueDropsTheOldestHitsAndCountsThem) {
    server_.Script("POST", "/analytics", Unavailable());
    auto tracker = NewTracker(3);
    // Five screens go into a queue of three: Page3 pushes out Page0 and Page4 pushes out Page1,
    // leaving Page2 to Page4 and a dropped count of 2.
    for (int i = 0; i < 5; ++i) tracker->TrackScreen(QStringLiteral("Page%1").arg(i));
    EXPECT_EQ(tracker->QueuedHits(), 3);
    EXPECT_EQ(tracker->DroppedHits(), 2);
    // A refused flush must not use up the dropped count; the accepted batch below still reports 2.
    EXPECT_FALSE(RunSync(tracker->FlushAsync()));

    server_.Script("POST", "/analytics", Accepted());
    server_.ClearRequests();
    EXPECT_TRUE(RunSync(tracker->FlushAsync()));
    // The three remaining hits fit into one batch, as the default batch size is 100.
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(Batches().front()[QStringLiteral("Dropped")].toInt(), 2);
    QStringList screens;
    for (const auto& hit : Hits()) screens << hit[QStringLiteral("Screen")].toString();
    EXPECT_EQ(screens, (QStringList{"Page2", "Page3", "Page4"}));
    EXPECT_EQ(tracker->DroppedHits(), 0) << "a count the collector took is not reported again";
}

TEST_F(AnalyticsTrackerTest, AFatalFailureIsSentBeforeTheProcessGoes) {
    server_.Script("POST", "/analytics", Accepted());
    auto tracker = NewTracker();
    // This hit is not flushed by the test, so it shows that the fatal report also delivers what
    // was queued before it, and in order.
    tracker->TrackScreen(QStringLiteral("StorePage"));
    tracker->ReportFatal(QStringLiteral("bad_alloc"));
    // No event loop ran in between: the report waited for its delivery.
    const QJsonArray hits = Hits();
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[1][QStringLiteral("Type")].toString(), QStringLiteral("exception"));
    EXPECT_EQ(hits[1][QStringLiteral("Description")].toString(), QStringLiteral("bad_alloc"));
    EXPECT_TRUE(hits[1][QStringLiteral("Fatal")].toBool());
    EXPECT_EQ(tracker->QueuedHits(), 0);
}

TEST_F(AnalyticsTrackerTest, AFatalFailureWithTheCollectorDownWaitsInTheQueue) {
    server_.Script("POST", "/analytics", Unavailable());
    auto tracker = NewTracker();
    // The 500 ms argument bounds the wait for delivery, so a collector that is down cannot hold up
    // a dying process for long. The hit stays queued for a later start.
    tracker->ReportFatal(QStringLiteral("boom"), 500ms);
    EXPECT_EQ(tracker->QueuedHits(), 1);
}

// An exception nobody catches ends the process through std::terminate; the tracker's handler
// has committed the fatal hit to the database before the process is gone.
TEST_F(AnalyticsTrackerTest, AnUncaughtExceptionIsRecordedAsFatal) {
    // The dying process runs this test again from its start, in a temporary folder of its own:
    // the database's path comes to it from its parent through the environment.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* pathVariable = "BREVINKART_TEST_CRASH_DATABASE";
    // The child inherits the environment, so finding the variable already set tells it that it is
    // the child. It then keeps the parent's path instead of making one from its own folder_, and
    // both processes use the same file.
    const bool parent = !qEnvironmentVariableIsSet(pathVariable);
    if (parent) qputenv(pathVariable, folder_.FilePath(QStringLiteral("crash.db")).toUtf8());
    const QString path = qEnvironmentVariable(pathVariable);
    const QUrl collector(QStringLiteral("http://127.0.0.1:9/analytics"));  // nobody listens there
    // EXPECT_DEATH runs this body only in the child. The parent never creates a tracker here, so
    // the queue it reads afterwards was written by the process that died.
    auto crash = [&] {
        IosAnalyticsTracker::Options options;
        options.Collector = collector;
        options.Language = QStringLiteral("en-US");
        auto tracker = std::make_unique<IosAnalyticsTracker>(std::make_shared<toolkit::sqlite::LockedConnection>(path),
                                                             std::make_shared<QNetworkAccessManager>(),
                                                             std::make_shared<testsupport::FakeClock>(), options);
        // Has to come before the throw, since the handler must be in place when std::terminate is
        // called.
        tracker->InstallCrashReporting();
        // An exception that leaves a thread's function calls std::terminate. Thrown on the test's
        // own thread, it could be caught by GoogleTest and the process would not end this way.
        std::thread([] { throw std::runtime_error("escaped"); }).join();
    };
    // The text is matched against what the child writes to standard error, so the message of the
    // exception has to appear there as well.
    EXPECT_DEATH(crash(), "escaped");
    // Cleared so that a repeated run in this process sees itself as the parent again and makes a
    // new path.
    qunsetenv(pathVariable);

    IosAnalyticsTracker::Options options;
    options.Collector = collector;
    // Opens the child's file rather than the fixture's database_, as a new launch after the crash
    // would.
    auto after = std::make_unique<IosAnalyticsTracker>(std::make_shared<toolkit::sqlite::LockedConnection>(path),
                                                       network_, clock_, options);
    // The one hit is the fatal report. Nobody listened at the collector's address, so it could not
    // be delivered and had to be in the database before the process ended.
    EXPECT_EQ(after->QueuedHits(), 1);
}

}  // namespace
