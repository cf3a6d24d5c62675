#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <memory>
#include <vector>

#include "core/entities/DataRecord01.h"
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
        handle_ = ApiClient::ApiActivityChanged().Subscribe(
            [this](ApiClient*, const ApiActivityEventArgs& args) { events.push_back(args.IsActive); });
    }
    ~ActivityRecorder() { ApiClient::ApiActivityChanged().Unsubscribe(handle_); }
    std::vector<bool> events;

private:
    std::uint64_t handle_;
};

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
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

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
        if (recorder) EXPECT_EQ(recorder->events, c.Events);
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

TEST_F(ApiClientTest, FailureStatusesOfPostAndDeleteAreFailures) {
    Script("POST", "/post", 500, R"({"Status":500,"Message":"failed"})");
    Script("POST", "/post-result", 409, R"({"Number1":409,"Info1":"an error body"})");
    Script("DELETE", "/delete", 404);
    ActivityRecorder recorder;

    struct Case {
        const char* Name;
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
    ApiClient hostile(&manager_, std::make_shared<FixedClientInfo>(QStringLiteral("2.0 beta\r\nX-Injected: 1")));
    ApiSettings::SetEdition(brevinkart::AppEdition::Staff);

    RunSync(hostile.GetAsync<std::shared_ptr<DataRecord01>>(QStringLiteral("g")));
    DataRecord01 body;
    body.Number1 = 5;
    body.Info1 = QStringLiteral("blåbär \"quoted\"");
    RunSync(hostile.PostAsync(QStringLiteral("p"), QVariant::fromValue(body)));
    RunSync(hostile.DeleteAsync(QStringLiteral("d")));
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

}  // namespace
