#include <gtest/gtest.h>
#include <httplib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "tests/support/SampleServiceProcess.h"

namespace {

constexpr auto kKey = "brevinkart-sample-key";
constexpr auto kContext = "&lang=en-GB&region=north";

std::string Encode(const QString& text) { return QUrl::toPercentEncoding(text).toStdString(); }

std::string SearchPath(const QString& query, int page, int size = 30, const std::string& extra = {}) {
    return "/products/search?q=" + Encode(query) + extra + "&page=" + std::to_string(page) +
           "&size=" + std::to_string(size) + kContext + "&root=false&all=true";
}

class SampleServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { service_ = std::make_unique<testsupport::SampleServiceProcess>(); }
    static void TearDownTestSuite() { service_.reset(); }

    static httplib::Client Client(bool withKey = true) {
        httplib::Client client("127.0.0.1", service_->Port());
        if (withKey) client.set_default_headers({{"X-Brevinkart-Key", kKey}});
        return client;
    }

    static httplib::Result Get(const std::string& path, bool withKey = true) { return Client(withKey).Get(path); }

    static QJsonDocument Json(const httplib::Result& result) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(result->body));
    }

    static inline std::unique_ptr<testsupport::SampleServiceProcess> service_;
};

TEST_F(SampleServiceTest, FailuresAnswerWithStatusAndErrorBody) {
    struct Case {
        std::string Path;
        bool WithKey;
        int Status;
    };
    const Case cases[] = {
        {"/no/such/path", true, 404},
        {"/products/4100000001?store=-1&lang=en-GB&region=north", false, 401},
        {"/products/4100000999?store=-1" + std::string(kContext), true, 404},
        {"/products/12ab?store=-1" + std::string(kContext), true, 400},
        {"/products/4100000001?store=x" + std::string(kContext), true, 400},
        {SearchPath("apple", -1), true, 400},
        {SearchPath("apple", 0, 0), true, 400},
        {SearchPath("apple", 0, 101), true, 400},
        {SearchPath("@category=abc", 0), true, 400},
        {SearchPath("apple", 0, 30, "&minPrice=1,5&maxPrice=20"), true, 400},
        {"/products/search?q=a&page=0&size=30&lang=en-GB&region=east&root=false&all=true", true, 400},
        {"/products/search?q=a&page=0&size=30&lang=en-GB&region=north&root=yes&all=true", true, 400},
        {"/products/current?ids=1,x&store=-1" + std::string(kContext), true, 400},
        {"/products/4100000064/reviews?region=north&token=%25%25%25", true, 400},
        {"/stores?region=nowhere", true, 400},
        {"/lists/shared/0f8fad5b-d9cb-469f-a165-70867728950e", true, 404},
        {"/app/status/iOS/latest", true, 400},
        {"/lookup/barcodes/", true, 404},
        {"/images/products/nothing.png", true, 404},
        {"/documents/..%2F..%2Fetc%2Fpasswd", true, 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        const auto result = Get(c.Path, c.WithKey);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.Status);
        const QJsonObject body = Json(result).object();
        EXPECT_EQ(body.value(QStringLiteral("Status")).toInt(), c.Status);
        EXPECT_FALSE(body.value(QStringLiteral("Message")).toString().isEmpty());
    }
}

TEST_F(SampleServiceTest, SearchPagesThroughACategoryToTheEnd) {
    QSet<qint64> seen;
    qint64 total = -1;
    int page = 0;
    for (;; ++page) {
        const auto result = Get(SearchPath(QStringLiteral("@category=1000"), page));
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200);
        const QJsonObject reply = Json(result).object();
        total = reply.value(QStringLiteral("TotalCount")).toInteger();
        const QJsonArray items = reply.value(QStringLiteral("Items")).toArray();
        for (const auto& item : items) seen.insert(item[QStringLiteral("Id")].toInteger());
        if (items.size() < 30) break;
    }
    // Three children with three product lists of 13 products each.
    EXPECT_EQ(total, 117);
    EXPECT_EQ(seen.size(), 117);
    EXPECT_EQ(page, 3);
}

TEST_F(SampleServiceTest, SearchNarrowsByTextBrandAndPriceRange) {
    const auto all = Json(Get(SearchPath(QStringLiteral("apple"), 0))).object();
    const auto branded = Json(Get(SearchPath(QStringLiteral("apple @brand=Nordic Farm"), 0))).object();
    const auto priced = Json(Get(SearchPath(QStringLiteral("apple"), 0, 30, "&minPrice=-5&maxPrice=30"))).object();

    const qint64 allCount = all.value(QStringLiteral("TotalCount")).toInteger();
    EXPECT_GT(allCount, 0);
    for (const auto& item : all.value(QStringLiteral("Items")).toArray())
        EXPECT_TRUE(item[QStringLiteral("Name")].toString().contains(QStringLiteral("apple"), Qt::CaseInsensitive));

    EXPECT_GT(branded.value(QStringLiteral("TotalCount")).toInteger(), 0);
    EXPECT_LT(branded.value(QStringLiteral("TotalCount")).toInteger(), allCount);
    for (const auto& item : branded.value(QStringLiteral("Items")).toArray())
        EXPECT_EQ(item[QStringLiteral("Info2")].toString(), QStringLiteral("Nordic Farm"));

    EXPECT_LT(priced.value(QStringLiteral("TotalCount")).toInteger(), allCount);
    for (const auto& item : priced.value(QStringLiteral("Items")).toArray()) {
        double current = 0;
        for (const auto& price : item[QStringLiteral("PriceList")].toArray())
            if (price[QStringLiteral("IsActive")].toBool()) {
                current = price[QStringLiteral("Amount")].toDouble();
                break;
            }
        EXPECT_LE(current, 30.0);
    }
    // Bounds and facets describe the whole match, before the price range.
    EXPECT_EQ(priced.value(QStringLiteral("MaxPrice")), all.value(QStringLiteral("MaxPrice")));
    EXPECT_LT(all.value(QStringLiteral("MinPrice")).toDouble(), all.value(QStringLiteral("MaxPrice")).toDouble());
    const QJsonArray facets = all.value(QStringLiteral("Facets")).toArray();
    ASSERT_EQ(facets.size(), 2);
    EXPECT_EQ(facets[0][QStringLiteral("Key")].toString(), QStringLiteral("Category"));
    qint64 counted = 0;
    for (const auto& value : facets[0][QStringLiteral("Values")].toArray())
        counted += value[QStringLiteral("Count")].toInteger();
    EXPECT_EQ(counted, allCount);
}

TEST_F(SampleServiceTest, CatalogueHasTheRequiredShape) {
    const QJsonArray categories = Json(Get("/categories?lang=en-GB")).array();
    EXPECT_GE(categories.size(), 40);
    bool hasSpecial = false;
    QSet<int> priceTypes;
    for (const auto& c : categories)
        hasSpecial =
            hasSpecial || (c[QStringLiteral("Id")].toInt() == 2063 && c[QStringLiteral("ParentId")].toInt() == 0);
    EXPECT_TRUE(hasSpecial);

    const auto everything = Json(Get(SearchPath(QString(), 0, 100))).object();
    EXPECT_GE(everything.value(QStringLiteral("TotalCount")).toInteger(), 600);
    for (int page = 0; page < 7; ++page)
        for (const auto& item :
             Json(Get(SearchPath(QString(), page, 100))).object().value(QStringLiteral("Items")).toArray())
            for (const auto& price : item[QStringLiteral("PriceList")].toArray())
                priceTypes.insert(price[QStringLiteral("PriceType")].toInt());
    EXPECT_EQ(priceTypes, (QSet<int>{3, 7, 12, 13, 14, 100}));

    const QJsonArray north = Json(Get("/stores?region=north")).array();
    const QJsonArray south = Json(Get("/stores?region=south")).array();
    EXPECT_GE(north.size() + south.size(), 30);
    for (const auto& store : north) {
        EXPECT_EQ(store[QStringLiteral("WeeklyHours")].toArray().size(), 7);
        EXPECT_TRUE(store[QStringLiteral("Position")].isObject());
    }
}

TEST_F(SampleServiceTest, SectionPagesFollowTheirToken) {
    // Product index 8 has eight reviews: a page of five, then three.
    const std::string path = "/products/4100000057/reviews?region=north";
    const auto first = Json(Get(path)).object();
    EXPECT_EQ(first.value(QStringLiteral("Items")).toArray().size(), 5);
    const QString token = first.value(QStringLiteral("NextPageToken")).toString();
    ASSERT_FALSE(token.isEmpty());
    const auto second = Json(Get(path + "&token=" + Encode(QString::fromLatin1(token.toUtf8().toBase64())))).object();
    EXPECT_EQ(second.value(QStringLiteral("Items")).toArray().size(), 3);
    EXPECT_TRUE(second.value(QStringLiteral("NextPageToken")).isNull());
}

TEST_F(SampleServiceTest, SharedListRoundTrip) {
    auto client = Client();
    const std::string body =
        R"({"ShareId":"3f2504e0-4f89-11d3-9a0c-0305e82c3301","SharedEntries":[{"ProductId":4100000001,"Quantity":2}],)"
        R"("ContextTextA":"en-GB","ContextTextB":"north"})";
    const auto posted = client.Post("/lists/shared", body, "application/json; charset=utf-8");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 201);
    EXPECT_EQ(client.Post("/lists/shared", body, "application/json")->status, 409);
    EXPECT_EQ(client.Post("/lists/shared", R"({"ShareId":"not-a-uuid"})", "application/json")->status, 400);

    const auto fetched = Json(client.Get("/lists/shared/3f2504e0-4f89-11d3-9a0c-0305e82c3301")).object();
    EXPECT_EQ(fetched.value(QStringLiteral("SharedEntries")).toArray().size(), 1);
    EXPECT_EQ(fetched.value(QStringLiteral("Info2")).toString(), QStringLiteral("Shared list, 1 products"));
}

TEST_F(SampleServiceTest, SmallCallsAnswerByTheirRules) {
    struct Case {
        std::string Path;
        QString Field;
        QJsonValue Expected;
    };
    const Case cases[] = {
        {"/items/register?number=6001000000&code=0000", QStringLiteral("Status"), 1},
        {"/items/register?number=6001001111&code=9999", QStringLiteral("Status"), 3},
        {"/items/register?number=6001004444&code=4440", QStringLiteral("Status"), 4},
        {"/items/register?number=123&code=1", QStringLiteral("Status"), 2},
        {"/app/status/iOS/0.9", QStringLiteral("UpdateRequired"), true},
        {"/app/status/iOS/1.0.3", QStringLiteral("ShowAlert"), true},
        {"/app/status/iOS/1.2", QStringLiteral("ShowAlert"), false},
        {"/lookup/postcodes/20110", QStringLiteral("Info1"), QStringLiteral("Almhult")},
        {"/products/4100000001/availability?store=101" + std::string(kContext), QStringLiteral("Number1"), 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        const auto result = Get(c.Path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(Json(result).object().value(c.Field), c.Expected);
    }
    const QJsonArray items = Json(Get("/items/current")).array();
    EXPECT_GE(items.size(), 4);

    auto client = Client();
    EXPECT_EQ(
        client.Post("/messages", R"({"Id":1,"Info1":"A","Info4":"AAEC","Info5":"x.bin"})", "application/json")->status,
        202);
    EXPECT_EQ(client.Post("/messages", R"({"Id":1,"Info4":"not base64!"})", "application/json")->status, 400);
    EXPECT_EQ(
        client.Post("/products/data", R"({"ProductId":4100000001,"Payload":"hello"})", "application/json")->status,
        200);
    EXPECT_EQ(client.Post("/products/data", R"({"ProductId":1,"Payload":"hello"})", "application/json")->status, 404);
}

TEST_F(SampleServiceTest, RepliesAreNotCompressedWhateverTheClientAccepts) {
    httplib::Headers headers{{"X-Brevinkart-Key", kKey}, {"Accept-Encoding", "gzip, deflate, br"}};
    httplib::Client client("127.0.0.1", service_->Port());
    const auto result = client.Get(SearchPath(QStringLiteral("apple"), 0), headers);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->get_header_value("Content-Encoding"), "");
    EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).isObject());
}

TEST_F(SampleServiceTest, ServesConcurrentClients) {
    std::atomic<int> ok{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&ok, t] {
            auto client = Client();
            for (int i = 0; i < 10; ++i) {
                const auto result = client.Get(SearchPath(QString(), (t + i) % 20));
                if (result && result->status == 200) ++ok;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(ok.load(), 80);
}

TEST(SampleServiceLog, OneLinePerRequestAndNoHeaderValue) {
    testsupport::SampleServiceProcess service;
    httplib::Client client("127.0.0.1", service.Port());
    client.set_default_headers({{"X-Brevinkart-Key", kKey}, {"X-Other", "visible-only-to-the-service"}});
    ASSERT_TRUE(client.Get("/health"));
    ASSERT_TRUE(
        client.Get("/products/search?q=secret%20words&page=0&size=30&lang=en-GB&region=north&root=false&all=true"));
    ASSERT_TRUE(client.Get("/nowhere"));
    const QByteArray log = service.StopAndReadLog();
    const QList<QByteArray> lines = log.trimmed().split('\n');
    // Three request lines and the stop line.
    ASSERT_EQ(lines.size(), 4) << log.toStdString();
    EXPECT_EQ(lines[0], "GET /health 200");
    EXPECT_EQ(lines[2], "GET /nowhere 404");
    EXPECT_FALSE(log.contains(kKey));
    EXPECT_FALSE(log.contains("visible-only"));
    EXPECT_FALSE(log.contains("secret"));
}

}  // namespace
