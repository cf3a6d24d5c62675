/*
 * Drives ApiClient against a loopback HTTP server and checks what callers see: the decoded value,
 * the exception raised, the request that went out, and the activity flag with its change event. A
 * test scripts replies by method and path, runs coroutine calls to their end with RunSync, then
 * looks at the results and the requests the server recorded. Flag, event, base address and edition
 * are static and outlive a test, so tests first set the state they depend on. The flag follows
 * outcomes only while a handler is subscribed, which is why several tests hold an ActivityRecorder
 * they do not read.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/entities/DataRecord01.h"
#include "core/entities/Store.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiExceptions.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RunSync.h"

namespace {

using brevinkart::ApiActivityEventArgs;
using brevinkart::ApiClient;
using brevinkart::ApiSettings;
using brevinkart::ApiStatusException;
using brevinkart::ApiTransportException;
using brevinkart::DataRecord01;
using brevinkart::ReplyTooLargeException;
using brevinkart::Store;
using testsupport::LoopbackHttpServer;
using testsupport::RunSync;
using testsupport::ScriptedReply;

class FixedClientInfo : public brevinkart::ClientInfoProvider {
public:
    explicit FixedClientInfo(QString text) : text_(std::move(text)) {}
    QString GetClientInfo() const override { return text_; }

private:
    QString text_;
};

// Subscribes to the activity event for the life of the object and records every event.
class ActivityRecorder {
public:
    ActivityRecorder() {
        // The handler captures this, so a recorder must stay where it was built; the tests keep it
        // as a local or emplace it in an optional.
        handle_ = ApiClient::ApiActivityChanged().Subscribe(
            [this](ApiClient*, const ApiActivityEventArgs& args) { events.push_back(args.IsActive); });
    }
    // Without this the static event would go on calling into a destroyed object, in later tests as
    // well.
    ~ActivityRecorder() { ApiClient::ApiActivityChanged().Unsubscribe(handle_); }
    std::vector<bool> events;

private:
    std::uint64_t handle_;
};

// Gives each test its own server, network manager and client. Members are destroyed in reverse
// order, so the client goes first, then the manager it was given by pointer, and the server last.
class ApiClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ApiSettings::SetBaseAddress(server_.BaseUrl());
        client_ = std::make_unique<ApiClient>(&manager_, std::make_shared<FixedClientInfo>(QStringLiteral("1.2.3")));
    }

    void Script(const std::string& method, const std::string& path, int status, std::string body = "{}") {
        ScriptedReply reply;
        reply.Status = status;
        reply.Body = std::move(body);
        server_.Script(method, path, reply);
    }

    std::shared_ptr<DataRecord01> Get(const QString& path) {
        return RunSync(client_->GetAsync<std::shared_ptr<DataRecord01>>(path));
    }

    LoopbackHttpServer server_;
    QNetworkAccessManager manager_;
    std::unique_ptr<ApiClient> client_;
};

// A closed loopback port: connecting to it is refused at once.
int ClosedPort() {
    QTcpServer probe;
    // Port 0 lets the system pick a free port; its number is kept after closing, when nothing
    // listens there any more.
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

// Walks each case through its steps and compares the events raised and the flag left behind. The
// steps of a case run in order against one client, and an event is expected only when the flag
// changes: missing, ok, ok gives false, true and no third event.
TEST_F(ApiClientTest, ActivityFlagFollowsOutcomesOnlyWhileSomeoneListens) {
    Script("GET", "/ok", 200, R"({"Number1":1})");
    Script("GET", "/missing", 404);
    Script("POST", "/garbled", 200, "{not json");
    Script("DELETE", "/gone", 200);

    enum class Step { GetOk, GetMissing, PostGarbled, DeleteOk, Construct };
    struct Case {
        const char* Name;
        bool InitialFlag;
        bool Listen;
        std::vector<Step> Steps;
        std::vector<bool> Events;
        bool FinalFlag;
    };
    const Case cases[] = {
        {"no handler: a failure leaves the flag", true, false, {Step::GetMissing}, {}, true},
        {"two failures raise one event", true, true, {Step::GetMissing, Step::GetMissing}, {false}, false},
        {"success after failure raises one",
         true,
         true,
         {Step::GetMissing, Step::GetOk, Step::GetOk},
         {false, true},
         true},
        {"unreadable POST reply: true, then false", false, true, {Step::PostGarbled}, {true, false}, false},
        {"a delete that succeeds leaves the flag", false, true, {Step::DeleteOk}, {}, false},
        {"a new client sets the flag without an event", false, true, {Step::Construct}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ApiClient::SetIsApiActive(c.InitialFlag);
        std::optional<ActivityRecorder> recorder;
        if (c.Listen) recorder.emplace();
        for (const Step step : c.Steps) {
            switch (step) {
                case Step::GetOk:
                    EXPECT_NE(Get(QStringLiteral("ok")), nullptr);
                    break;
                case Step::GetMissing:
                    EXPECT_EQ(Get(QStringLiteral("missing")), nullptr);
                    break;
                case Step::PostGarbled:
                    // The 200 status turns the flag true first, then the body fails to decode and
                    // turns it false: hence two events from one call.
                    EXPECT_THROW(RunSync(client_->PostAsync<std::shared_ptr<DataRecord01>>(QStringLiteral("garbled"),
                                                                                           DataRecord01{})),
                                 toolkit::JsonError);
                    break;
                case Step::DeleteOk:
                    RunSync(client_->DeleteAsync(QStringLiteral("gone")));
                    break;
                case Step::Construct:
                    ApiClient another(&manager_, nullptr);
                    break;
            }
        }
        EXPECT_EQ(ApiClient::IsApiActive(), c.FinalFlag);
        if (recorder) {
            EXPECT_EQ(recorder->events, c.Events);
        }
    }
}

TEST_F(ApiClientTest, GetReadsTheRecordOrGivesNullForAFailureStatus) {
    Script("GET", "/record", 200, R"({"Number1":7,"Info1":"seven"})");
    Script("GET", "/broken", 500, R"({"Number1":99})");

    const auto record = Get(QStringLiteral("record"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Number1, 7);
    EXPECT_EQ(record->Info1.toString(), QStringLiteral("seven"));

    // Neither a 404 nor a 500 is a failure for the caller, and a failure body is not read.
    EXPECT_EQ(Get(QStringLiteral("nothing-here")), nullptr);
    EXPECT_EQ(Get(QStringLiteral("broken")), nullptr);

    // A reply long enough to be decoded away from the calling thread reads the same.
    std::string list = "[";
    // The text comes to 83,890 bytes before the closing bracket: 5000 times 12 fixed characters,
    // 18,890 digits, 4999 commas and the opening bracket.
    for (int i = 0; i < 5000; ++i) list += (i ? "," : "") + std::string(R"({"Number1":)") + std::to_string(i) + "}";
    Script("GET", "/long", 200, list + "]");
    ASSERT_GE(static_cast<qsizetype>(list.size()), ApiClient::kBackgroundDecodeBytes);
    const auto records = RunSync(client_->GetAsync<QList<std::shared_ptr<DataRecord01>>>(QStringLiteral("long")));
    ASSERT_EQ(records.size(), 5000);
    EXPECT_EQ(records.last()->Number1, 4999);
}

TEST_F(ApiClientTest, TransportFailuresAndTimeOutsAreRaisedWithTheFlagFalse) {
    ActivityRecorder recorder;
    ApiClient::SetIsApiActive(true);
    const QString refused = QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort());
    try {
        Get(refused);
        ADD_FAILURE() << "no failure raised";
    } catch (const ApiTransportException& error) {
        EXPECT_FALSE(error.TimedOut());
    }
    EXPECT_FALSE(ApiClient::IsApiActive());

    ScriptedReply cut;
    cut.Body = R"({"Number1":1,"Info1":"a long enough body"})";
    cut.DropConnection = true;
    server_.Script("GET", "/cut", cut);
    ApiClient::SetIsApiActive(true);
    EXPECT_THROW(Get(QStringLiteral("cut")), ApiTransportException);
    EXPECT_FALSE(ApiClient::IsApiActive());

    ScriptedReply slow;
    slow.Body = "{}";
    slow.Delay = std::chrono::seconds(5);
    server_.Script("GET", "/slow", slow);
    // 200 ms against a 5 s delay makes the client give up long before the reply comes. The setting
    // stays on this client, which SetUp builds anew for each test.
    client_->SetTimeout(std::chrono::milliseconds(200));
    ApiClient::SetIsApiActive(true);
    try {
        Get(QStringLiteral("slow"));
        ADD_FAILURE() << "no failure raised";
    } catch (const ApiTransportException& error) {
        EXPECT_TRUE(error.TimedOut());
    }
    EXPECT_FALSE(ApiClient::IsApiActive());
}

// Unlike GET, which turns a failure status into null, POST and DELETE raise ApiStatusException
// with the status. The body of the failure is not taken as a result: the 409 reply has the fields
// of a record but must not come back as one.
TEST_F(ApiClientTest, FailureStatusesOfPostAndDeleteAreFailures) {
    Script("POST", "/post", 500, R"({"Status":500,"Message":"failed"})");
    Script("POST", "/post-result", 409, R"({"Number1":409,"Info1":"an error body"})");
    Script("DELETE", "/delete", 404);
    ActivityRecorder recorder;

    struct Case {
        const char* Name;
        // A function and not a ready task: a QCoro task starts running when it is created, and the
        // flag has to be set to true before that.
        std::function<QCoro::Task<void>()> Call;
        int Status;
    };
    const Case cases[] = {
        {"post", [this] { return client_->PostAsync(QStringLiteral("post"), QVariant::fromValue(DataRecord01{})); },
         500},
        {"post with result",
         [this]() -> QCoro::Task<void> {
             co_await client_->PostAsync<std::shared_ptr<DataRecord01>>(QStringLiteral("post-result"), DataRecord01{});
         },
         409},
        {"delete", [this] { return client_->DeleteAsync(QStringLiteral("delete")); }, 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ApiClient::SetIsApiActive(true);
        try {
            RunSync(c.Call());
            ADD_FAILURE() << "completed as a success";
        } catch (const ApiStatusException& error) {
            EXPECT_EQ(error.Status(), c.Status);
        }
        EXPECT_FALSE(ApiClient::IsApiActive());
    }
}

// The first address is joined to a base with the path /api: v/rel?x=1 goes out as /api/v/rel?x=1.
// The two complete ones skip the base path, and one with an upper-case scheme counts as complete
// as well.
TEST_F(ApiClientTest, RelativePathsUseTheBaseAddressAndCompleteOnesAreKept) {
    Script("GET", "/api/v/rel", 200);
    Script("GET", "/elsewhere", 200);
    QUrl base = server_.BaseUrl();
    base.setPath(QStringLiteral("/api"));  // the missing '/' is added
    ApiSettings::SetBaseAddress(base);

    Get(QStringLiteral("v/rel?x=1"));
    Get(server_.Url("/elsewhere").toString());
    Get(QStringLiteral("HTTP://127.0.0.1:%1/elsewhere").arg(server_.Port()));
    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Target, "/api/v/rel?x=1");
    EXPECT_EQ(requests[1].Target, "/elsewhere");
    EXPECT_EQ(requests[2].Target, "/elsewhere");
}

TEST_F(ApiClientTest, EveryRequestCarriesTheHeadersAndPostsItsBodyAsJson) {
    Script("GET", "/g", 200);
    Script("POST", "/p", 201);
    Script("DELETE", "/d", 200);
    // The client info holds a line break that would begin a header of its own if copied as it is.
    // Blank, CR, LF, colon and blank each become an underscore, so the whole text stays within one
    // User-Agent value.
    ApiClient hostile(&manager_, std::make_shared<FixedClientInfo>(QStringLiteral("2.0 beta\r\nX-Injected: 1")));
    ApiSettings::SetEdition(brevinkart::AppEdition::Staff);

    RunSync(hostile.GetAsync<std::shared_ptr<DataRecord01>>(QStringLiteral("g")));
    DataRecord01 body;
    body.Number1 = 5;
    body.Info1 = QStringLiteral("blåbär \"quoted\"");
    RunSync(hostile.PostAsync(QStringLiteral("p"), QVariant::fromValue(body)));
    RunSync(hostile.DeleteAsync(QStringLiteral("d")));
    // The edition is static too, and without this line Staff would carry over into later tests.
    ApiSettings::SetEdition(brevinkart::AppEdition::Consumer);

    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& request : requests) {
        SCOPED_TRACE(request.Method);
        EXPECT_EQ(request.Header("Accept"), "application/json");
        EXPECT_EQ(request.Header("X-Brevinkart-Key"), ApiSettings::ApiKey().toStdString());
        EXPECT_EQ(request.Header("User-Agent"), "Platform/iOS Edition/Staff Client/2.0_beta__X-Injected__1");
        EXPECT_EQ(request.Header("X-Injected"), "");
    }
    EXPECT_EQ(requests[1].Header("Content-Type"), "application/json; charset=utf-8");
    const QJsonObject posted = QJsonDocument::fromJson(QByteArray::fromStdString(requests[1].Body)).object();
    EXPECT_EQ(posted.value(QStringLiteral("Number1")).toInt(), 5);
    EXPECT_EQ(posted.value(QStringLiteral("Info1")).toString(), QStringLiteral("blåbär \"quoted\""));
}

// Scripts replies that are far longer than allowed, or have no end, and checks both the outcome
// and how little the server managed to send. The limit goes by the type the call reads: store
// lists have one of their own. Bodies nobody needs, of a failure or of a POST without result, are
// abandoned rather than drained.
TEST_F(ApiClientTest, RepliesAreReadOnlyUpToTheLimitOfTheirCall) {
    constexpr std::size_t kMiB = 1024 * 1024;
    using Stores = QList<std::shared_ptr<Store>>;
    enum class Expect { TooLarge, Status, Value };
    struct Case {
        const char* Name;
        std::string Method;
        int Status;
        std::size_t Bytes;  // the body's length (without end when Endless)
        bool Chunked;
        bool Endless;
        QMetaType Type;  // what the call reads; invalid for a POST without result
        Expect Outcome;
        qint64 Limit;         // the limit named by the failure
        std::size_t MaxSent;  // far less than the body: the transfer stopped early
    };
    const QMetaType record = QMetaType::fromType<std::shared_ptr<DataRecord01>>();
    const QMetaType stores = QMetaType::fromType<Stores>();
    const qint64 limit = ApiClient::kReplyLimitBytes;
    const qint64 storeLimit = ApiClient::kStoreListReplyLimitBytes;
    // The slack of 40 MiB over a limit allows for bytes the server has already written when the
    // client stops reading, such as those in socket buffers.
    const Case cases[] = {
        // A length over the limit is refused before the body comes.
        {"100 MB record", "GET", 200, 100 * kMiB, false, false, record, Expect::TooLarge, limit, 50 * kMiB},
        {"endless record", "GET", 200, 0, true, true, record, Expect::TooLarge, limit, limit + 40 * kMiB},
        {"100 MB store list", "GET", 200, 100 * kMiB, true, false, stores, Expect::TooLarge, storeLimit,
         storeLimit + 40 * kMiB},
        {"50 MB error body", "GET", 500, 50 * kMiB, false, false, record, Expect::Status, 0, 25 * kMiB},
        {"endless error body", "GET", 404, 0, true, true, record, Expect::Status, 0, 40 * kMiB},
        {"50 MB error body of a post", "POST", 500, 50 * kMiB, true, false, record, Expect::Status, 0, 40 * kMiB},
        {"50 MB unread reply of a post", "POST", 202, 50 * kMiB, true, false, QMetaType(), Expect::Value, 0, 40 * kMiB},
    };
    ActivityRecorder recorder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedReply reply;
        reply.Status = c.Status;
        reply.StreamBytes = c.Bytes;
        reply.Chunked = c.Chunked;
        reply.Endless = c.Endless;
        server_.Script(c.Method, "/long", reply);
        const std::size_t sentBefore = server_.StreamedBytes();
        ApiClient::SetIsApiActive(true);

        // The lambda is kept in a variable because its coroutine reads the captures after a
        // suspension, so the lambda must live until RunSync returns. Capturing c by reference
        // holds because the call ends within this pass.
        std::function<QCoro::Task<void>()> call;
        if (c.Method == "GET") {
            call = [this, &c]() -> QCoro::Task<void> {
                // A GET with a failure status completes normally; the status and the missing value
                // are therefore checked here, and no exception reaches the catch blocks below.
                const brevinkart::ApiResponse response = co_await client_->GetAsync(QStringLiteral("long"), c.Type);
                EXPECT_EQ(response.Status, c.Status);
                EXPECT_FALSE(response.Value.isValid());
            };
        } else if (c.Type.isValid()) {
            call = [this, &c]() -> QCoro::Task<void> {
                co_await client_->PostAsync(QStringLiteral("long"), QVariant::fromValue(DataRecord01{}), c.Type);
            };
        } else {
            call = [this]() -> QCoro::Task<void> {
                co_await client_->PostAsync(QStringLiteral("long"), QVariant::fromValue(DataRecord01{}));
            };
        }
        try {
            RunSync(call());
            EXPECT_NE(c.Outcome, Expect::TooLarge) << "the whole reply was taken";
            EXPECT_FALSE(c.Outcome == Expect::Status && c.Method == "POST") << "a failure status was taken as success";
        } catch (const ReplyTooLargeException& error) {
            EXPECT_EQ(c.Outcome, Expect::TooLarge);
            EXPECT_EQ(error.LimitBytes(), c.Limit);
            EXPECT_FALSE(error.TimedOut());
        } catch (const ApiStatusException& error) {
            EXPECT_EQ(c.Method, "POST");
            EXPECT_EQ(error.Status(), c.Status);
        }
        // The flag stays true in the 202 case only; a refused length, a limit passed and a failure
        // status turn it false.
        EXPECT_EQ(ApiClient::IsApiActive(), c.Outcome == Expect::Value);
        // The byte count is final only once the server has stopped, and a stream still running
        // would also count towards the next case.
        ASSERT_TRUE(server_.WaitForStreamsToEnd(std::chrono::seconds(30))) << "the server is still sending";
        EXPECT_LT(server_.StreamedBytes() - sentBefore, c.MaxSent);
    }
}

TEST_F(ApiClientTest, AStoreListLongerThanOtherRepliesIsRead) {
    // Blanks around an empty array: a valid list far longer than a record may be.
    const std::size_t length = ApiClient::kReplyLimitBytes + 1024 * 1024;
    // The read succeeds only while the store list limit is at least 1 MiB and the two brackets
    // above the common one.
    std::string body = "[" + std::string(length, ' ') + "]";
    Script("GET", "/stores", 200, body);
    const auto stores = RunSync(client_->GetAsync<QList<std::shared_ptr<Store>>>(QStringLiteral("stores")));
    EXPECT_TRUE(stores.isEmpty());
    // Same path and body, other type: the limit follows what the call reads, not the address.
    EXPECT_THROW(Get(QStringLiteral("stores")), ReplyTooLargeException);
}

// Relative, complete and upper-case-scheme addresses that lead to the base address count as the
// service's own. The second server shares the host and differs by port alone, and that is enough
// to keep the key back, while a User-Agent is still sent.
TEST_F(ApiClientTest, TheKeyGoesOnlyToTheServicesOwnOrigin) {
    LoopbackHttpServer elsewhere;
    Script("GET", "/here", 200);
    ScriptedReply there;
    there.Body = "{}";
    elsewhere.Script("GET", "/there", there);
    const std::string key = ApiSettings::ApiKey().toStdString();

    Get(QStringLiteral("here"));
    Get(server_.Url("/here").toString());
    Get(QStringLiteral("HTTP://127.0.0.1:%1/here").arg(server_.Port()));
    Get(elsewhere.Url("/there").toString());
    // A path that names a host resolves away from the base address, too.
    Get(QStringLiteral("//127.0.0.1:%1/there").arg(elsewhere.Port()));

    const auto here = server_.Requests();
    ASSERT_EQ(here.size(), 3u);
    for (const auto& request : here) EXPECT_EQ(request.Header("X-Brevinkart-Key"), key) << request.Target;
    const auto away = elsewhere.Requests();
    ASSERT_EQ(away.size(), 2u);
    for (const auto& request : away) {
        EXPECT_EQ(request.Header("X-Brevinkart-Key"), "") << request.Target;
        EXPECT_FALSE(request.Header("User-Agent").empty());
    }
}

// The body is written before anything is sent, so an unwritable value raises JsonError and the
// server sees no request. Both forms of the POST turn the flag false.
TEST_F(ApiClientTest, APostBodyThatCannotBeWrittenFailsWithTheFlagFalse) {
    ActivityRecorder recorder;
    const QVariant unwritable;  // a value without a type
    ApiClient::SetIsApiActive(true);
    EXPECT_THROW(RunSync(client_->PostAsync(QStringLiteral("p"), unwritable)), toolkit::JsonError);
    EXPECT_FALSE(ApiClient::IsApiActive());
    ApiClient::SetIsApiActive(true);
    EXPECT_THROW(RunSync(client_->PostAsync(QStringLiteral("p"), unwritable,
                                            QMetaType::fromType<std::shared_ptr<DataRecord01>>())),
                 toolkit::JsonError);
    EXPECT_FALSE(ApiClient::IsApiActive());
    // One event per call: setting the flag back to true with SetIsApiActive in between raises
    // none.
    EXPECT_EQ(recorder.events, (std::vector<bool>{false, false}));
    EXPECT_TRUE(server_.Requests().empty());
}

// Two threads flip the one flag through different clients while the main thread waits with a time
// limit, so that a deadlock is reported instead of hanging the run. No request is made, so the
// manager stays idle.
TEST(ApiClientActivity, ClientsOnTwoThreadsShareOneFlagAndHandlersMayCallBack) {
    QNetworkAccessManager unused;
    ApiClient first(&unused, nullptr);
    ApiClient second(&unused, nullptr);
    std::mutex mutex;
    std::vector<bool> events;
    // Each handler calls back into the other client (setting the flag it has,
    // which changes nothing), so a handler run under a client's lock would
    // meet the other thread's handler waiting for it.
    const auto handle =
        ApiClient::ApiActivityChanged().Subscribe([&](ApiClient* sender, const ApiActivityEventArgs& args) {
            {
                // The lock covers the push alone and is released before the call into the other
                // client; held across it, the test itself could block the two threads.
                std::lock_guard lock(mutex);
                events.push_back(args.IsActive);
            }
            (sender == &first ? second : first).SetActivityFlag(ApiClient::IsApiActive());
        });
    // The flag starts true and i = 0 sets false, so the first event must report false.
    ApiClient::SetIsApiActive(true);

    const auto flip = [](ApiClient& client) {
        for (int i = 0; i < 2000; ++i) client.SetActivityFlag(i % 2 != 0);
    };
    auto done = std::async(std::launch::async, [&] {
        std::thread other(flip, std::ref(second));
        flip(first);
        other.join();
    });
    // Leaving the function would not help: the future from std::async waits for its thread in its
    // destructor, so a deadlock would hang there.
    if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "the activity event deadlocked";
        std::abort();  // the threads cannot be unwound
    }
    // The handler refers to locals of this test, so it must go before they do.
    ApiClient::ApiActivityChanged().Unsubscribe(handle);

    // Every event reports a change, in the order the changes happened.
    ASSERT_FALSE(events.empty());
    EXPECT_FALSE(events.front());
    for (std::size_t i = 1; i < events.size(); ++i) ASSERT_NE(events[i], events[i - 1]) << "event " << i;
    EXPECT_EQ(events.back(), ApiClient::IsApiActive());
}

}  // namespace
