/*
 * Runs the small web services against a loopback server and checks both the request that was sent
 * and what the caller gets back. A test scripts a reply for a method and path, runs the
 * asynchronous call to its end with RunSync, then looks at the result and at the recorded
 * requests. The services for the web service share the fixture's ApiClient, whose base address
 * points at the server. The download tests use DirectHttpService with full addresses instead.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <memory>

#include "core/services/ApiClient.h"
#include "core/services/ApiExceptions.h"
#include "core/services/DirectHttpService.h"
#include "core/services/InvalidReplyException.h"
#include "core/services/SingleRequestServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RunSync.h"

namespace {

using namespace std::chrono_literals;
using brevinkart::DataRecord04;
using testsupport::RunSync;

// Sets only the three common fields. A test that needs a delay changes the returned reply before
// scripting it.
testsupport::ScriptedReply Reply(int status, std::string body, std::string type = "application/json") {
    testsupport::ScriptedReply reply;
    reply.Status = status;
    reply.Body = std::move(body);
    reply.ContentType = std::move(type);
    return reply;
}

class SingleRequestServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The base address is static, shared by the whole process, so each test must point it at
        // its own server before sending anything.
        brevinkart::ApiSettings::SetBaseAddress(server.BaseUrl());
        api = std::make_shared<brevinkart::ApiClient>(&manager, nullptr);
    }

    // The raw request target of the only request since the last call.
    std::string LastTarget() {
        // Reading also clears the record, so each call covers only the requests since the one
        // before. With none or several it returns a text such as "(2 requests)", which matches no
        // path and shows the count in the failure.
        const auto requests = server.Requests();
        server.ClearRequests();
        return requests.size() == 1 ? requests[0].Target : "(" + std::to_string(requests.size()) + " requests)";
    }

    testsupport::LoopbackHttpServer server;
    // The client gets this manager's raw address. Members are destroyed in reverse order, so api
    // is released before the manager.
    QNetworkAccessManager manager;
    std::shared_ptr<brevinkart::ApiClient> api;
};

TEST_F(SingleRequestServicesTest, TextsGoIntoThePathPercentEncoded) {
    brevinkart::StartupStatusService startup(api);
    brevinkart::TextQueryServiceA barcodes(api);
    brevinkart::TextQueryServiceB postcodes(api);

    server.Script("GET", "/app/status/iOS/1.0.2", Reply(200, R"({"UpdateRequired": false, "ShowAlert": true})"));
    const auto status = RunSync(startup.GetStartupStatusAsync({brevinkart::DevicePlatform::iOS, "1.0.2"}));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->ShowAlert);
    EXPECT_EQ(LastTarget(), "/app/status/iOS/1.0.2");

    // Nothing is scripted for this path, and the failed reply comes back as null. The slashes and
    // the question mark must be encoded, or the version text would change the path or begin a
    // query.
    EXPECT_EQ(RunSync(startup.GetStartupStatusAsync({brevinkart::DevicePlatform::iOS, "1.0/../x?y"})), nullptr);
    EXPECT_EQ(LastTarget(), "/app/status/iOS/1.0%2F..%2Fx%3Fy");

    struct Case {
        QString Text;
        std::string Target;
    };
    // A null text still sends a request, with an empty last segment. In the third case the blank,
    // slash, question mark and hash become %20, %2F, %3F and %23.
    const Case cases[] = {
        {QString(), "/lookup/barcodes/"},
        {QStringLiteral("7310865004703"), "/lookup/barcodes/7310865004703"},
        {QStringLiteral("12 3/4?x#y"), "/lookup/barcodes/12%203%2F4%3Fx%23y"},
    };
    for (const Case& c : cases) {
        RunSync(barcodes.GetByTextAsync(c.Text));
        EXPECT_EQ(LastTarget(), c.Target);
    }
    // The reply is scripted under the decoded path, while LastTarget returns the raw one with %20.
    server.Script("GET", "/lookup/postcodes/111 22", Reply(200, R"({"Info1": "Town", "Info2": "north"})"));
    const auto town = RunSync(postcodes.GetByTextAsync(QStringLiteral("111 22")));
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->Info1.toString(), QStringLiteral("Town"));
    EXPECT_EQ(LastTarget(), "/lookup/postcodes/111%2022");
}

TEST_F(SingleRequestServicesTest, AnAttachmentTravelsAsBase64) {
    brevinkart::AttachmentPostService service(api);
    server.Script("POST", "/messages", Reply(202, "{}"));

    auto plain = std::make_shared<DataRecord04>();
    plain->Id = 1;
    plain->Info3 = QStringLiteral("hello");
    RunSync(service.SendAsync(plain, std::nullopt));
    // These requests are not cleared, so back() picks the newest.
    auto body = QJsonDocument::fromJson(QByteArray::fromStdString(server.Requests().back().Body)).object();
    EXPECT_EQ(body[QStringLiteral("Info3")].toString(), QStringLiteral("hello"));
    EXPECT_TRUE(body[QStringLiteral("Info4")].isNull());

    auto withFile = std::make_shared<DataRecord04>();
    // The length is explicit because the data is binary. Bytes 01 02 03 split into the 6-bit
    // groups 0, 16, 8 and 3, which Base64 writes as AQID.
    RunSync(service.SendAsync(withFile, brevinkart::Attachment{QByteArray("\x01\x02\x03", 3), "shot.png"}));
    body = QJsonDocument::fromJson(QByteArray::fromStdString(server.Requests().back().Body)).object();
    EXPECT_EQ(body[QStringLiteral("Info4")].toString(), QStringLiteral("AQID"));
    EXPECT_EQ(body[QStringLiteral("Info5")].toString(), QStringLiteral("shot.png"));
    // The service fills in the caller's own record, so the attachment text is still there after
    // sending.
    EXPECT_EQ(withFile->Info4, QStringLiteral("AQID"));

    // Sending reports a refusal by throwing, where the startup lookup above gives null.
    server.Script("POST", "/messages", Reply(413, "{}"));
    EXPECT_THROW(RunSync(service.SendAsync(plain, std::nullopt)), brevinkart::ApiStatusException);
}

TEST_F(SingleRequestServicesTest, CurrentItemsAreTheOnesValidNowBoundsIncluded) {
    auto clock = std::make_shared<testsupport::FakeClock>();
    brevinkart::CurrentItemsService service(api, clock);
    clock->Set(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
    // With the clock at 12:00, "ended" stops one millisecond too early and "future" starts one
    // millisecond too late, while the items that start or end exactly at 12:00 count as current.
    // An item without dates is dropped.
    server.Script("GET", "/items/current", Reply(200, R"([
        {"Info1": "ended", "ValidFrom": "2026-01-01T00:00:00", "ValidTo": "2026-06-15T11:59:59.999", "Number2": -1},
        {"Info1": "starts now", "ValidFrom": "2026-06-15T12:00:00", "ValidTo": "2026-07-01T00:00:00", "Number2": -1},
        {"Info1": "no dates", "Number2": 5},
        {"Info1": "ends now", "ValidFrom": "2026-01-01T00:00:00", "ValidTo": "2026-06-15T12:00:00", "Number2": 0},
        {"Info1": "future", "ValidFrom": "2026-06-15T12:00:00.001", "ValidTo": "2027-01-01T00:00:00"},
        {"Info1": "running", "ValidFrom": "2026-01-01T00:00:00", "ValidTo": "2027-01-01T00:00:00", "Number2": 5,
         "Number1": 7}
    ])"));
    const auto items = RunSync(service.GetCurrentItemsAsync());
    ASSERT_TRUE(items.has_value());
    QStringList kept;
    QList<int> marks;
    for (const auto& item : *items) {
        kept.append(item->Info1);
        marks.append(item->Number1);
    }
    EXPECT_EQ(kept, (QStringList{"starts now", "ends now", "running"}));
    // Number1 is worked out from Number2: -1 gives 1, while 0 and 5 give 0. The 7 sent for
    // "running" is overwritten.
    EXPECT_EQ(marks, (QList<int>{1, 0, 0}));

    server.Script("GET", "/items/current", Reply(200, "[]"));
    // An empty list and a failed request stay apart: "[]" gives an empty list, status 503 gives no
    // value, and a null element throws.
    EXPECT_TRUE(RunSync(service.GetCurrentItemsAsync())->isEmpty());
    server.Script("GET", "/items/current", Reply(503, "{}"));
    EXPECT_FALSE(RunSync(service.GetCurrentItemsAsync()).has_value());
    server.Script("GET", "/items/current", Reply(200, "[null]"));
    EXPECT_THROW(RunSync(service.GetCurrentItemsAsync()), brevinkart::InvalidReplyException);
}

TEST_F(SingleRequestServicesTest, DownloadsGiveTheBytesOrAnError) {
    brevinkart::DirectHttpService service;
    // The explicit length of 7 keeps the zero byte and the "x" after it; a plain C string would
    // end at five characters.
    server.Script("GET", "/documents/a.pdf", Reply(200, std::string("%PDF-\0x", 7), "application/pdf"));
    EXPECT_EQ(RunSync(service.DownloadAsync(server.Url("/documents/a.pdf").toString())), QByteArray("%PDF-\0x", 7));
    // No header of the web service goes along.
    EXPECT_EQ(server.Requests().back().Header(brevinkart::ApiClient::kKeyHeader), "");

    EXPECT_THROW(RunSync(service.DownloadAsync(server.Url("/documents/missing.pdf").toString())),
                 brevinkart::ApiStatusException);

    // Other schemes, a relative path, an empty text and an address without a host are refused as
    // bad arguments, not as transport errors.
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "documents/a.pdf", "", "http://"})
        EXPECT_THROW(RunSync(service.DownloadAsync(QString::fromLatin1(address))), std::invalid_argument) << address;

    auto slow = Reply(200, "late");
    slow.Delay = 2s;
    server.Script("GET", "/documents/slow.pdf", slow);
    // Shortened only now, so the earlier downloads ran with the default time-out. 200 ms is well
    // below the 2 s delay.
    service.SetTimeout(200ms);
    try {
        RunSync(service.DownloadAsync(server.Url("/documents/slow.pdf").toString()));
        ADD_FAILURE() << "a download past its time-out must fail";
    } catch (const brevinkart::ApiTransportException& error) {
        EXPECT_TRUE(error.TimedOut());
    }
}

TEST_F(SingleRequestServicesTest, ADownloadStopsAtItsLimit) {
    constexpr std::size_t kMiB = 1024 * 1024;
    brevinkart::DirectHttpService service;
    struct Case {
        const char* Name;
        int Status;
        std::size_t Bytes;
        bool Chunked;
        // Upper bound on what the server managed to send. It leaves room for data already in
        // buffers when the client stops reading.
        std::size_t MaxSent;
    };
    const std::size_t limit = brevinkart::DirectHttpService::kDownloadLimitBytes;
    // A declared length lets the client refuse early. Without one it can only count what arrives,
    // so that bound starts from the limit itself.
    const Case cases[] = {
        {"100 MB document", 200, 100 * kMiB, false, 50 * kMiB},
        {"100 MB document without a length", 200, 100 * kMiB, true, limit + 40 * kMiB},
        {"50 MB error body", 500, 50 * kMiB, true, 40 * kMiB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        testsupport::ScriptedReply reply;
        reply.Status = c.Status;
        reply.StreamBytes = c.Bytes;
        reply.Chunked = c.Chunked;
        reply.ContentType = "application/pdf";
        server.Script("GET", "/documents/long.pdf", reply);
        // The counter runs on across cases, so each one measures the difference.
        const std::size_t sentBefore = server.StreamedBytes();
        try {
            RunSync(service.DownloadAsync(server.Url("/documents/long.pdf").toString()));
            ADD_FAILURE() << "the whole download was taken";
        } catch (const brevinkart::ReplyTooLargeException& error) {
            // Only a successful reply may end as too large. An error reply keeps its status
            // exception even when its body is long.
            EXPECT_EQ(c.Status, 200);
            EXPECT_EQ(error.LimitBytes(), static_cast<qint64>(limit));
        } catch (const brevinkart::ApiStatusException& error) {
            EXPECT_EQ(error.Status(), c.Status);
        }
        // The count is final only after the server has stopped sending; read earlier, it could
        // pass while data was still flowing.
        ASSERT_TRUE(server.WaitForStreamsToEnd(30s)) << "the server is still sending";
        EXPECT_LT(server.StreamedBytes() - sentBefore, c.MaxSent);
    }
}

}  // namespace
