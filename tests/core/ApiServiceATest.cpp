/*
 * Checks how ApiServiceA turns its calls into request paths and bodies, and how it treats the
 * replies. A real ApiClient sends to a loopback server, so the targets compared are those that
 * arrived. TargetOf runs one call and returns its target, and a table of calls built with Call
 * goes through it one by one. Language and region come from a context object that the fixture
 * shares with the service, so a test can change them after the service is built.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <memory>

#include "core/services/ApiClient.h"
#include "core/services/ApiExceptions.h"
#include "core/services/ApiServiceA.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NorthContext.h"
#include "tests/support/RunSync.h"

namespace {

using brevinkart::ApiClient;
using brevinkart::ApiServiceA;
using brevinkart::ApiSettings;
using brevinkart::ApiStatusException;
using brevinkart::SearchRequest;
using testsupport::LoopbackHttpServer;
using testsupport::RunSync;
using testsupport::ScriptedReply;

class ApiServiceATest : public ::testing::Test {
protected:
    void SetUp() override {
        ApiSettings::SetBaseAddress(server_.BaseUrl());
        // The fixture keeps a share of the context, so changes made through context_ reach the
        // service that is already built.
        context_ = std::make_shared<testsupport::NorthContext>();
        service_ = std::make_unique<ApiServiceA>(context_, std::make_shared<ApiClient>(&manager_, nullptr));
    }

    // The request target the service sent for one call (the server answers 404).
    std::string TargetOf(const std::function<QCoro::Task<void>(ApiServiceA&)>& call) {
        // Requests of earlier calls are dropped, so exactly one must be left after this call.
        server_.ClearRequests();
        try {
            RunSync(call(*service_));
        } catch (const ApiStatusException&) {
            // the search raises for the 404; the path is what counts here
        }
        const auto requests = server_.Requests();
        // Any other count gives a text such as "(0 requests)", which equals no path and shows the
        // count in the failure message.
        return requests.size() == 1 ? requests[0].Target : "(" + std::to_string(requests.size()) + " requests)";
    }

    // Zero for MaxPrice means that no price limits are sent, even with a MinPrice: 95 and 0 give a
    // target without either.
    static SearchRequest Search(QString query, double minPrice = 0, double maxPrice = 0) {
        SearchRequest request;
        request.Query = std::move(query);
        request.MinPrice = minPrice;
        request.MaxPrice = maxPrice;
        return request;
    }

    LoopbackHttpServer server_;
    QNetworkAccessManager manager_;
    std::shared_ptr<testsupport::NorthContext> context_;
    std::unique_ptr<ApiServiceA> service_;
};

template <class F>
std::function<QCoro::Task<void>(ApiServiceA&)> Call(F f) {
    // Awaits the call and drops its result, so that calls with different result types fit one
    // table. f is copied into the lambda, and the lambda must outlive the task it returns, which
    // holds while TargetOf waits for the task.
    return [f](ApiServiceA& s) -> QCoro::Task<void> { co_await f(s); };
}

TEST_F(ApiServiceATest, EachRequestBecomesItsPath) {
    // The end that most search targets share: language and region come from the context, root and
    // all are the defaults of a SearchRequest.
    const std::string tail = "&lang=en-GB&region=north&root=false&all=true";
    SearchRequest flags = Search(QStringLiteral("x"));
    flags.IsCategoryRoot = true;
    flags.IncludeAll = false;
    flags.PageIndex = 3;
    struct Case {
        const char* Name;
        std::function<QCoro::Task<void>(ApiServiceA&)> Run;
        std::string Target;
    };
    // Targets are compared as whole strings, so the order of parameters counts too. In a query a
    // blank becomes '+' and a real plus %2B. The token ~~~a is encoded as Base64 fn5+YQ== and then
    // escaped, giving fn5%2BYQ%3D%3D, since a bare '+' could be read as a blank. The id 4100000001
    // lies above the signed 32-bit maximum of 2147483647, so an id cut to that width would show.
    const Case cases[] = {
        {"blanks become +", Call([](auto& s) { return s.SearchProductsAsync(Search(QStringLiteral("apple pie"))); }),
         "/products/search?q=apple+pie&page=0&size=30" + tail},
        {"no price markers without MaxPrice",
         Call([](auto& s) { return s.SearchProductsAsync(Search(QStringLiteral("a"), 95, 0)); }),
         "/products/search?q=a&page=0&size=30" + tail},
        {"price markers with MaxPrice",
         Call([](auto& s) { return s.SearchProductsAsync(Search(QStringLiteral("a"), 95, 400)); }),
         "/products/search?q=a&minPrice=95&maxPrice=400&page=0&size=30" + tail},
        {"prices keep their decimals and sign",
         Call([](auto& s) { return s.SearchProductsAsync(Search(QStringLiteral("a"), -4.5, 99.9)); }),
         "/products/search?q=a&minPrice=-4.5&maxPrice=99.9&page=0&size=30" + tail},
        {"empty query", Call([](auto& s) { return s.SearchProductsAsync(Search(QString())); }),
         "/products/search?q=&page=0&size=30" + tail},
        {"query cannot add parameters or change the path",
         Call([](auto& s) { return s.SearchProductsAsync(Search(QStringLiteral("a&page=9#f/../x?y+@category=1"))); }),
         "/products/search?q=a%26page%3D9%23f%2F..%2Fx%3Fy%2B%40category%3D1&page=0&size=30" + tail},
        {"flags and page", Call([flags](auto& s) { return s.SearchProductsAsync(flags); }),
         "/products/search?q=x&page=3&size=30&lang=en-GB&region=north&root=true&all=false"},
        {"product without store", Call([](auto& s) { return s.GetProductAsync(42); }),
         "/products/42?store=-1&lang=en-GB&region=north"},
        {"product with store", Call([](auto& s) { return s.GetProductAsync(4100000001, 7); }),
         "/products/4100000001?store=7&lang=en-GB&region=north"},
        {"first page has no token", Call([](auto& s) { return s.GetProductPageAAsync(5, QString()); }),
         "/products/5/questions?region=north"},
        {"token as escaped Base64", Call([](auto& s) { return s.GetProductPageBAsync(5, QStringLiteral("~~~a")); }),
         "/products/5/reviews?region=north&token=fn5%2BYQ%3D%3D"},
        {"ids joined", Call([](auto& s) {
             // The commas between ids go out unescaped, and an empty list still sends an empty ids
             // parameter.
             return s.GetForProductsAsync({1, 2, 3}, 12);
         }),
         "/products/current?ids=1,2,3&region=north&lang=en-GB&store=12"},
        {"one id, no separator", Call([](auto& s) { return s.GetForProductsAsync({7}, -1); }),
         "/products/current?ids=7&region=north&lang=en-GB&store=-1"},
        {"no ids", Call([](auto& s) { return s.GetForProductsAsync({}, 0); }),
         "/products/current?ids=&region=north&lang=en-GB&store=0"},
        {"list A", Call([](auto& s) { return s.GetProductListAAsync(9); }),
         "/products/9/related?lang=en-GB&region=north"},
        {"list B", Call([](auto& s) { return s.GetProductListBAsync(9); }),
         "/products/9/accessories?lang=en-GB&region=north"},
        {"list C", Call([](auto& s) { return s.GetProductListCAsync(9); }),
         "/products/9/similar?lang=en-GB&region=north"},
        {"list D", Call([](auto& s) { return s.GetProductListDAsync(9); }),
         "/products/9/bundle?lang=en-GB&region=north"},
        {"store data A", Call([](auto& s) { return s.GetProductStoreDataAAsync(9, 101); }),
         "/products/9/stock?store=101&lang=en-GB&region=north"},
        {"store data B", Call([](auto& s) { return s.GetProductStoreDataBAsync(9, 101); }),
         "/products/9/availability?store=101&lang=en-GB&region=north"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TargetOf(c.Run), c.Target);
    }
}

TEST_F(ApiServiceATest, ContextValuesAreReadPerRequestAndEscaped) {
    // The service exists already, so values copied when it was built would fail here. Escaping & =
    // / as %26 %3D %2F keeps the region within its one parameter.
    context_->Language = QStringLiteral("sv-SE");
    context_->Region = QStringLiteral("a&b=c/d");
    EXPECT_EQ(TargetOf(Call([](auto& s) { return s.GetProductListAAsync(1); })),
              "/products/1/related?lang=sv-SE&region=a%26b%3Dc%2Fd");
}

TEST_F(ApiServiceATest, SearchReplyIsCompletedAndAFailureStatusRaises) {
    ScriptedReply reply;
    // A null Items must come out as an empty list, so callers can walk it without a check.
    reply.Body = R"({"TotalCount":3,"Items":null,"MaxPrice":10.5,"MinPrice":1})";
    server_.Script("GET", "/products/search", reply);
    const auto result = RunSync(service_->SearchProductsAsync(Search(QStringLiteral("x"))));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->TotalCount, 3);
    EXPECT_TRUE(result->Items.isEmpty());

    // Search differs from the list calls here: its failure status raises, theirs gives nullopt.
    reply.Status = 503;
    server_.Script("GET", "/products/search", reply);
    try {
        RunSync(service_->SearchProductsAsync(Search(QStringLiteral("x"))));
        ADD_FAILURE() << "no failure raised";
    } catch (const ApiStatusException& error) {
        EXPECT_EQ(error.Status(), 503);
    }
}

TEST_F(ApiServiceATest, ListsAreNulloptForAFailureStatusAndProductDataIsPosted) {
    // Nothing is scripted for this path, so the server answers 404. Nullopt keeps this apart from
    // a list that was read and is empty, as with [] below.
    EXPECT_FALSE(RunSync(service_->GetProductListAAsync(1)).has_value());

    ScriptedReply empty;
    empty.Body = "[]";
    server_.Script("GET", "/products/1/similar", empty);
    const auto list = RunSync(service_->GetProductListCAsync(1));
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->isEmpty());

    ScriptedReply accepted;
    accepted.Body = R"({"Number1":1,"Info1":"received"})";
    server_.Script("POST", "/products/data", accepted);
    // Drops the two list requests, so that at(0) below is the POST.
    server_.ClearRequests();
    const auto reply = RunSync(service_->PostProductDataAsync(4100000001, QStringLiteral("note")));
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->Number1, 1);
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(server_.Requests().at(0).Body)).object();
    EXPECT_EQ(body.value(QStringLiteral("ProductId")).toInteger(), 4100000001);
    EXPECT_EQ(body.value(QStringLiteral("Payload")).toString(), QStringLiteral("note"));
    EXPECT_EQ(body.value(QStringLiteral("ContextTextA")).toString(), QStringLiteral("en-GB"));
    EXPECT_EQ(body.value(QStringLiteral("ContextTextB")).toString(), QStringLiteral("north"));
}

}  // namespace
