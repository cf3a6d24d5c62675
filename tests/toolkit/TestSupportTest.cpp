/*
 * Tests the test helpers themselves: running a coroutine to its end from ordinary code, a scripted
 * local HTTP server, and the zone and locale the test programs run under. Small coroutines supply
 * a delayed value, a delayed failure and a download.
 */
#include <gtest/gtest.h>

#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QDateTime>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <ctime>
#include <stdexcept>

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RunSync.h"

namespace {

QCoro::Task<int> AnswerLater(int value) {
    // The timer lives in the coroutine's frame, so it survives the suspension that waits for it.
    QTimer timer;
    timer.start(5);
    co_await timer;
    co_return value;
}

QCoro::Task<int> FailLater() {
    // Awaiting first makes the exception arise after a suspension and not during the initial call.
    co_await AnswerLater(0);
    throw std::logic_error("failed on purpose");
}

QCoro::Task<QByteArray> Fetch(QNetworkAccessManager& manager, QUrl url) {
    // The network manager leaves deleting a reply to its caller, hence the unique_ptr.
    std::unique_ptr<QNetworkReply> reply(co_await manager.get(QNetworkRequest(url)));
    co_return reply->readAll();
}

TEST(RunSync, ReturnsTheValueAndRethrowsTheFailure) {
    EXPECT_EQ(testsupport::RunSync(AnswerLater(42)), 42);
    EXPECT_THROW(testsupport::RunSync(FailLater()), std::logic_error);
}

TEST(LoopbackHttpServer, AnswersScriptedPathsAndRecordsRequests) {
    testsupport::LoopbackHttpServer server;
    testsupport::ScriptedReply reply;
    reply.Body = R"({"ok":true})";
    // The path is scripted in decoded form and without a query. The request for "/items/a%20b?x=1"
    // must still find it, while a path without a script gets "{}".
    server.Script("GET", "/items/a b", reply);

    QNetworkAccessManager manager;
    EXPECT_EQ(testsupport::RunSync(Fetch(manager, server.Url("/items/a%20b?x=1"))), QByteArray(R"({"ok":true})"));
    EXPECT_EQ(testsupport::RunSync(Fetch(manager, server.Url("/unscripted"))), QByteArray("{}"));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Path, "/items/a b");
    EXPECT_EQ(requests[0].Target, "/items/a%20b?x=1");
    EXPECT_EQ(requests[0].Query.find("x")->second, "1");
}

}  // namespace

// Expectations on dates, times and numbers assume the zone and locale that the
// test programs' main pins, whatever the machine is set to.
TEST(TestMain, RunsInUtcWithUsEnglish) {
    // A summer date is used because a zone with daylight saving time could have no offset in
    // winter and still show one here.
    const QDateTime midsummer(QDate(2024, 6, 21), QTime(12, 0));
    EXPECT_EQ(midsummer.offsetFromUtc(), 0);
    // This is noon UTC on the first day of 1970. It checks the C library's zone, separately from
    // Qt's.
    std::time_t noon = 12 * 3600;
    EXPECT_EQ(std::localtime(&noon)->tm_hour, 12);
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1,234.5"));
}
