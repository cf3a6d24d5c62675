/*
 * Checks the sample service's HTTP contract with a plain client and JSON, without the app's own
 * client or records. Tests on the fixture share one process and whatever was posted to it earlier;
 * tests that need other options, fill the storage or stop the service to read its log start their
 * own. SearchPath and Encode build the request path, Client adds the key header, Get sends one
 * request and Json parses the reply for the field checks. Two tests go lower: one streams a body
 * without a length, the other writes single bytes to raw sockets.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/SampleServiceProcess.h"

namespace {

constexpr auto kKey = "brevinkart-sample-key";
// Starts with an ampersand, so it can only be appended to a path that already has a query
// parameter.
constexpr auto kContext = "&lang=en-GB&region=north";

// Encodes the UTF-8 bytes of everything but unreserved characters: "@category=1000" becomes
// "%40category%3D1000", which keeps the equals sign from being read as part of the query string's
// own syntax.
std::string Encode(const QString& text) { return QUrl::toPercentEncoding(text).toStdString(); }

// The query is encoded here, but extra is inserted as it is, so it has to begin with an ampersand
// and be encoded already. For example, "&minPrice=-5&maxPrice=30" lands between the query text and
// the page number.
std::string SearchPath(const QString& query, int page, int size = 30, const std::string& extra = {}) {
    return "/products/search?q=" + Encode(query) + extra + "&page=" + std::to_string(page) +
           "&size=" + std::to_string(size) + kContext + "&root=false&all=true";
}

class SampleServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { service_ = std::make_unique<testsupport::SampleServiceProcess>(); }
    static void TearDownTestSuite() { service_.reset(); }

    // Builds a new client for the port the process listens on. Without the key no header is sent
    // at all, which is how the 401 case is produced.
    static httplib::Client Client(bool withKey = true) {
        httplib::Client client("127.0.0.1", service_->Port());
        if (withKey) client.set_default_headers({{"X-Brevinkart-Key", kKey}});
        return client;
    }

    static httplib::Result Get(const std::string& path, bool withKey = true) { return Client(withKey).Get(path); }

    // Reads through the result, so the request must have brought a reply: callers that want a
    // clear failure assert the result first. A body that is not JSON gives a null document, whose
    // object and array are empty, so the field checks fail instead of the parser.
    static QJsonDocument Json(const httplib::Result& result) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(result->body));
    }

    static inline std::unique_ptr<testsupport::SampleServiceProcess> service_;
};

// The minimum version is the service's to set; the app's own version passes
// the default one (above), and one below a raised minimum must update.
TEST(SampleServiceMinimumVersion, ARaisedMinimumSendsOlderVersionsToTheUpdate) {
    // The minimum is a start option, so this test needs a process of its own and leaves the
    // suite's service with its default.
    testsupport::SampleServiceProcess service({QStringLiteral("--min-version"), QStringLiteral("2.1")});
    httplib::Client client("127.0.0.1", service.Port());
    client.set_default_headers({{"X-Brevinkart-Key", kKey}});
    // The bound is inclusive: 2.1 against a minimum of 2.1 needs no update, while 2.0.9 does. The
    // app's own version must stay below 2.1 for its row to hold.
    for (const auto& [version, mustUpdate] :
         {std::pair{"2.0.9", true}, {BREVINKART_APP_VERSION, true}, {"2.1", false}, {"2.10.0", false}}) {
        SCOPED_TRACE(version);
        const auto result = client.Get(std::string("/app/status/iOS/") + version);
        ASSERT_TRUE(result);
        // A missing field would read as false, so it is the two rows expecting true that prove the
        // field is there.
        EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(result->body))
                      .object()
                      .value(QStringLiteral("UpdateRequired"))
                      .toBool(),
                  mustUpdate);
    }
}

TEST(SampleServiceMinimumVersion, AMalformedMinimumStopsTheService) {
    QProcess process;
    process.start(
        testsupport::SampleServiceProcess::BinaryPath(),
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--min-version"), QStringLiteral("latest")});
    // Finishing within ten seconds is part of the check: a service that accepted the value would
    // go on running and the wait would time out.
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("bad minimum version"));
}

TEST_F(SampleServiceTest, FailuresAnswerWithStatusAndErrorBody) {
    struct Case {
        std::string Path;
        bool WithKey;
        int Status;
    };
    // The rows mark where one answer turns into another. Product 4100000001 exists, so without the
    // key it gives 401 and not 404. A page size of 101 is refused, while other tests are served
    // with 100. An id that is no number gives 400, but a well-formed unknown one gives 404. The
    // review token "%25%25%25" arrives as "%%%", which is not base64.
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
        {"/stores?region=north&lang=sv%20SE", true, 400},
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
        // Failures carry a JSON object that repeats the HTTP status, and this holds for an unknown
        // path as well as for a known route that refuses its parameters.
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
        // A page with fewer than 30 items is the last one. With 117 products, pages 0 to 2 are
        // full and page 3 holds 27, so the loop ends with page at 3. A total divisible by 30 would
        // take one more, empty page.
        if (items.size() < 30) break;
    }
    // Three children with three product lists of 13 products each.
    EXPECT_EQ(total, 117);
    // Equal to the total only if no product came back on two pages.
    EXPECT_EQ(seen.size(), 117);
    EXPECT_EQ(page, 3);
}

TEST_F(SampleServiceTest, SearchNarrowsByTextBrandAndPriceRange) {
    const auto all = Json(Get(SearchPath(QStringLiteral("apple"), 0))).object();
    const auto branded = Json(Get(SearchPath(QStringLiteral("apple @brand=Nordic Farm"), 0))).object();
    const auto priced = Json(Get(SearchPath(QStringLiteral("apple"), 0, 30, "&minPrice=-5&maxPrice=30"))).object();

    const qint64 allCount = all.value(QStringLiteral("TotalCount")).toInteger();
    // Without a match the loops over items below would check nothing.
    EXPECT_GT(allCount, 0);
    for (const auto& item : all.value(QStringLiteral("Items")).toArray())
        EXPECT_TRUE(item[QStringLiteral("Name")].toString().contains(QStringLiteral("apple"), Qt::CaseInsensitive));

    EXPECT_GT(branded.value(QStringLiteral("TotalCount")).toInteger(), 0);
    EXPECT_LT(branded.value(QStringLiteral("TotalCount")).toInteger(), allCount);
    for (const auto& item : branded.value(QStringLiteral("Items")).toArray())
        EXPECT_EQ(item[QStringLiteral("Info2")].toString(), QStringLiteral("Nordic Farm"));

    // Being strictly fewer shows that some matching products cost more than 30 and were left out.
    EXPECT_LT(priced.value(QStringLiteral("TotalCount")).toInteger(), allCount);
    for (const auto& item : priced.value(QStringLiteral("Items")).toArray()) {
        // The first active price in the list is taken as the current one, and it is the one the
        // range applies to. A product without an active price stays at 0 and passes the upper
        // bound.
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
    // The category counts have to add up to the total; a product left out or counted under two
    // categories would change the sum.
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
    // A parent id of 0 marks a top-level category, so 2063 has to exist and also stand at the top.
    for (const auto& c : categories)
        hasSpecial =
            hasSpecial || (c[QStringLiteral("Id")].toInt() == 2063 && c[QStringLiteral("ParentId")].toInt() == 0);
    EXPECT_TRUE(hasSpecial);

    // An empty query matches the whole catalogue.
    const auto everything = Json(Get(SearchPath(QString(), 0, 100))).object();
    EXPECT_GE(everything.value(QStringLiteral("TotalCount")).toInteger(), 600);
    // Seven pages of 100 cover the first 700 products, so all six price types have to occur among
    // those. The comparison of sets also fails on a type outside the expected six.
    for (int page = 0; page < 7; ++page)
        for (const auto& item :
             Json(Get(SearchPath(QString(), page, 100))).object().value(QStringLiteral("Items")).toArray())
            for (const auto& price : item[QStringLiteral("PriceList")].toArray())
                priceTypes.insert(price[QStringLiteral("PriceType")].toInt());
    EXPECT_EQ(priceTypes, (QSet<int>{3, 7, 12, 13, 14, 100}));

    const QJsonArray north = Json(Get("/stores?region=north")).array();
    const QJsonArray south = Json(Get("/stores?region=south")).array();
    EXPECT_GE(north.size() + south.size(), 30);
    bool openRoundTheClock = false;
    bool closedToday = false;
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    for (const auto& store : north) {
        const QJsonArray weekly = store[QStringLiteral("WeeklyHours")].toArray();
        // Checked before all_of, which is true for an empty array: a store without hours would
        // otherwise count as open round the clock.
        EXPECT_EQ(weekly.size(), 7);
        EXPECT_TRUE(store[QStringLiteral("Position")].isObject());
        openRoundTheClock |= std::all_of(weekly.begin(), weekly.end(), [](const QJsonValue& day) {
            return day[QStringLiteral("Hours")].toString() == QStringLiteral("00:00-24:00");
        });
        // The date carries a time after the day, so only its beginning is compared. One closed
        // store in the region is enough, since the flag is never cleared.
        for (const auto& day : store[QStringLiteral("SpecialHours")].toArray())
            closedToday |=
                day[QStringLiteral("Date")].toString().startsWith(today) && day[QStringLiteral("IsClosed")].toBool();
    }
    // The store pages can always show an open store and a closed one.
    EXPECT_TRUE(openRoundTheClock);
    EXPECT_TRUE(closedToday);
}

// The texts of the store list and the information entries come in the language asked for:
// Swedish for a Swedish culture, English for every other (the rest of the data is English).
TEST_F(SampleServiceTest, StoreAndEntryTextsFollowTheLanguage) {
    struct Case {
        const char* Lang;
        const char* Monday;
        const char* ClosedTodayNote;
        const char* ChristmasEve;
        const char* FirstEntry;
    };
    // The language part decides, not the country: sv-FI gets the Swedish texts and fi-FI the
    // English ones.
    const Case cases[] = {
        {"sv-SE", "Måndag", "Inventering", "Julafton", "Öppettider"},
        {"sv-FI", "Måndag", "Inventering", "Julafton", "Öppettider"},
        {"en-GB", "Monday", "Stocktaking", "Christmas Eve", "Opening hours"},
        {"fi-FI", "Monday", "Stocktaking", "Christmas Eve", "Opening hours"},
    };
    // Compared as a whole string, so the service has to write a date as local midnight without a
    // zone.
    const QString today = QDate::currentDate().toString(Qt::ISODate) + QStringLiteral("T00:00:00");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lang);
        const QJsonArray stores = Json(Get(std::string("/stores?region=north&lang=") + c.Lang)).array();
        ASSERT_FALSE(stores.isEmpty());
        QStringList mondays, closedToday, christmasEve;
        for (const auto& store : stores) {
            // The week starts at index 0 with Monday.
            mondays.append(store[QStringLiteral("WeeklyHours")][0][QStringLiteral("Info1")].toString());
            for (const auto& day : store[QStringLiteral("SpecialHours")].toArray()) {
                const QString note = day[QStringLiteral("Note")].toString();
                if (day[QStringLiteral("Date")].toString() == today) closedToday.append(note);
                if (day[QStringLiteral("Date")].toString().startsWith(QStringLiteral("2026-12-24")))
                    christmasEve.append(note);
            }
        }
        // After removing duplicates a single text must remain, so one store in another language
        // fails the comparison, and so does a reply in which no store has the day at all.
        mondays.removeDuplicates();
        christmasEve.removeDuplicates();
        EXPECT_EQ(mondays, QStringList{QString::fromUtf8(c.Monday)});
        // Looks for the note among others, because more than one kind of special day can fall on
        // today: on 2026-12-24 this list would hold the Christmas Eve notes too.
        EXPECT_TRUE(closedToday.contains(QString::fromUtf8(c.ClosedTodayNote))) << closedToday.join(u',').toStdString();
        EXPECT_EQ(christmasEve, QStringList{QString::fromUtf8(c.ChristmasEve)});
        const QJsonArray entries = Json(Get(std::string("/lists/entries?lang=") + c.Lang)).array();
        ASSERT_FALSE(entries.isEmpty());
        EXPECT_EQ(entries[0][QStringLiteral("Info1")].toString(), QString::fromUtf8(c.FirstEntry));
    }
}

TEST_F(SampleServiceTest, SectionPagesFollowTheirToken) {
    // Product index 8 has eight reviews: a page of five, then three.
    const std::string path = "/products/4100000057/reviews?region=north";
    const auto first = Json(Get(path)).object();
    EXPECT_EQ(first.value(QStringLiteral("Items")).toArray().size(), 5);
    const QString token = first.value(QStringLiteral("NextPageToken")).toString();
    ASSERT_FALSE(token.isEmpty());
    // The token is given out as plain text but expected back as base64. That form may contain
    // plus, slash and equals signs, so it is percent-encoded as well.
    const auto second = Json(Get(path + "&token=" + Encode(QString::fromLatin1(token.toUtf8().toBase64())))).object();
    EXPECT_EQ(second.value(QStringLiteral("Items")).toArray().size(), 3);
    // A null token marks the last page.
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
    // The identifier decides: posting it again is a conflict, even with the same content, and the
    // list stored first is the one fetched below.
    EXPECT_EQ(client.Post("/lists/shared", body, "application/json")->status, 409);
    EXPECT_EQ(client.Post("/lists/shared", R"({"ShareId":"not-a-uuid"})", "application/json")->status, 400);

    // This list was not posted by the test: the service has it from its start.
    const QJsonArray seeded = Json(client.Get("/lists/shared/5e1f0a2c-7b3d-4c8e-9f10-2a4b6c8d0e1f"))
                                  .object()
                                  .value(QStringLiteral("SharedEntries"))
                                  .toArray();
    ASSERT_EQ(seeded.size(), 3);
    EXPECT_EQ(seeded[2][QStringLiteral("Quantity")].toInt(), 5);

    const auto fetched = Json(client.Get("/lists/shared/3f2504e0-4f89-11d3-9a0c-0305e82c3301")).object();
    EXPECT_EQ(fetched.value(QStringLiteral("SharedEntries")).toArray().size(), 1);
    // The posted body has no Info2, so the service composes it. The number counts entries and not
    // pieces: one entry with a quantity of 2 gives "1 products".
    EXPECT_EQ(fetched.value(QStringLiteral("Info2")).toString(), QStringLiteral("Shared list, 1 products"));
}

TEST_F(SampleServiceTest, SmallCallsAnswerByTheirRules) {
    struct Case {
        std::string Path;
        QString Field;
        QJsonValue Expected;
    };
    // A refused registration is still a successful request: the four register rows answer with
    // HTTP 200 and tell the outcome in their Status field.
    const Case cases[] = {
        {"/items/register?number=6001000000000000&code=0000", QStringLiteral("Status"), 1},
        {"/items/register?number=6001000000001111&code=9999", QStringLiteral("Status"), 3},
        {"/items/register?number=6001000000004444&code=4440", QStringLiteral("Status"), 4},
        {"/items/register?number=123&code=1", QStringLiteral("Status"), 2},
        {"/app/status/iOS/0.0.9", QStringLiteral("UpdateRequired"), true},
        {"/app/status/iOS/" BREVINKART_APP_VERSION, QStringLiteral("UpdateRequired"), false},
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
        // A field missing from the reply reads as undefined, which equals none of the expected
        // values, so a row expecting false does not pass by default.
        EXPECT_EQ(Json(result).object().value(c.Field), c.Expected);
    }
    const QJsonArray items = Json(Get("/items/current")).array();
    EXPECT_GE(items.size(), 4);

    auto client = Client();
    EXPECT_EQ(
        client.Post("/messages", R"({"Id":1,"Info1":"A","Info4":"AAEC","Info5":"x.bin"})", "application/json")->status,
        202);
    // Info4 has to be valid base64; the space and the exclamation mark are outside its alphabet.
    EXPECT_EQ(client.Post("/messages", R"({"Id":1,"Info4":"not base64!"})", "application/json")->status, 400);
    EXPECT_EQ(
        client.Post("/products/data", R"({"ProductId":4100000001,"Payload":"hello"})", "application/json")->status,
        200);
    // Product id 1 is well formed but unknown, hence 404 and not the 400 that a malformed id gets.
    EXPECT_EQ(client.Post("/products/data", R"({"ProductId":1,"Payload":"hello"})", "application/json")->status, 404);
}

TEST_F(SampleServiceTest, RepliesAreNotCompressedWhateverTheClientAccepts) {
    // The encodings are offered explicitly, so the missing Content-Encoding is the service's
    // choice and not due to a client that accepts no compression. The key travels in the same
    // headers because this client has no defaults.
    httplib::Headers headers{{"X-Brevinkart-Key", kKey}, {"Accept-Encoding", "gzip, deflate, br"}};
    httplib::Client client("127.0.0.1", service_->Port());
    const auto result = client.Get(SearchPath(QStringLiteral("apple"), 0), headers);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->get_header_value("Content-Encoding"), "");
    EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).isObject());
}

TEST_F(SampleServiceTest, ServesConcurrentClients) {
    // The threads only count their successes, and the one comparison is made after they have all
    // been joined. The counter is atomic because eight threads raise it.
    std::atomic<int> ok{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&ok, t] {
            auto client = Client();
            for (int i = 0; i < 10; ++i) {
                // The sum of thread and round runs from 0 to 16, so neighbouring threads ask for
                // overlapping pages at about the same time. Eight threads with ten requests each
                // give the 80 expected below.
                const auto result = client.Get(SearchPath(QString(), (t + i) % 20));
                if (result && result->status == 200) ++ok;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(ok.load(), 80);
}

TEST_F(SampleServiceTest, EveryPageIndexIsServedAndOddNumbersAreRefused) {
    // The second number has 30 digits and fits no 64-bit integer, yet it is treated like any page
    // past the end: an empty list with the full total of 858.
    for (const char* page : {"1000001", "123456789012345678901234567890"}) {
        SCOPED_TRACE(page);
        const auto result =
            Get("/products/search?q=&page=" + std::string(page) + "&size=100" + kContext + "&root=false&all=true");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        const QJsonObject reply = Json(result).object();
        EXPECT_TRUE(reply.value(QStringLiteral("Items")).toArray().isEmpty());
        EXPECT_EQ(reply.value(QStringLiteral("TotalCount")).toInteger(), 858);
    }

    auto client = Client();
    // The texts go into the JSON unquoted: a number far too large in two notations, a negative
    // one, a fraction and, through its own quotes, a string. A product id has to be a positive
    // whole number in range, so they are malformed and give 400, not 404.
    for (const char* id : {"1e300", "99999999999999999999", "-4100000001", "4100000001.5", "\"4100000001\""}) {
        SCOPED_TRACE(id);
        const auto result = client.Post("/products/data", R"({"ProductId":)" + std::string(id) + R"(,"Payload":"x"})",
                                        "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
    }
}

TEST_F(SampleServiceTest, AChunkedBodyPastTheLimitIsRefused) {
    auto client = Client();
    const std::string head = R"({"Id":1,"Info4":")";
    const std::string tail = R"("})";
    const std::size_t total = 3 * 1024 * 1024;
    const std::string piece(64 * 1024, 'A');
    // With a content provider and no length the client sends the body in chunks. There is no
    // Content-Length to refuse in advance, so the service has to notice the size while it reads.
    const auto result = client.Post(
        "/messages",
        [&](std::size_t offset, httplib::DataSink& sink) {
            // The offset is the number of bytes written so far. The first call writes the 17 bytes
            // of the head, the next 48 add 64 KiB each until 3 MiB is passed, and the last one
            // closes the JSON text. Without done() the client would go on asking for data.
            if (offset == 0) return sink.write(head.data(), head.size());
            if (offset >= total) {
                sink.write(tail.data(), tail.size());
                sink.done();
                return true;
            }
            return sink.write(piece.data(), piece.size());
        },
        "application/json");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 413);
    EXPECT_EQ(Json(result).object().value(QStringLiteral("Status")).toInt(), 413);
    // The service goes on serving.
    EXPECT_EQ(Get("/health")->status, 200);
}

// A connected socket to the service on loopback.
int Connect(int port) {
    // The leading colons are needed because the variable hides the function of the same name. The
    // caller owns the returned descriptor and has to close it; after a failed connect it is closed
    // here and -1 is returned.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port and address go into the structure in network byte order.
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

TEST_F(SampleServiceTest, SlowClientsHoldNobodyElseUp) {
    // Eight clients that send their request head one byte every two seconds.
    std::vector<int> slow;
    for (int i = 0; i < 8; ++i) {
        slow.push_back(Connect(service_->Port()));
        ASSERT_GE(slow.back(), 0);
    }
    // Guards done, which the test sets and the sending thread reads.
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::thread trickle([&] {
        // The head is never completed: once its text is sent, the value of X-Slow goes on growing
        // by one letter at a time and the blank line that ends a request head never comes.
        const std::string head = "GET /health HTTP/1.1\r\nX-Slow: ";
        std::unique_lock lock(mutex);
        for (std::size_t sent = 0; !done; ++sent) {
            const char byte = sent < head.size() ? head[sent] : 'a';
            // The service may already have closed a connection. MSG_NOSIGNAL turns the write into
            // an ignored error; otherwise SIGPIPE would end the whole test process.
            for (const int socket : slow) ::send(socket, &byte, 1, MSG_NOSIGNAL);
            // Releases the mutex while it waits, which is when the test can set done. The
            // predicate cuts the two seconds short at the end and keeps a spurious wake-up from
            // counting as the signal.
            wake.wait_for(lock, std::chrono::seconds(2), [&] { return done; });
        }
    });

    // Another client is answered while they are connected.
    httplib::Client client("127.0.0.1", service_->Port());
    // Allows the reply up to 30 seconds; a service whose workers were all held by the slow clients
    // would let this run out.
    client.set_read_timeout(30, 0);
    const auto result = client.Get("/health");
    EXPECT_TRUE(result && result->status == 200) << (result ? "" : httplib::to_string(result.error()));

    // A slow client does not keep its connection: its request has a deadline.
    pollfd closed{slow.front(), POLLIN, 0};
    std::string answer;
    bool ended = false;
    // Each round waits up to a minute for data or the close. Zero from recv is an orderly close
    // and a negative value a reset connection, and both count as ended. If poll times out, ended
    // stays false and the check below fails.
    while (!ended && ::poll(&closed, 1, 60000) > 0) {
        char buffer[512];
        const ssize_t received = ::recv(slow.front(), buffer, sizeof(buffer), 0);
        if (received <= 0)
            ended = true;
        else
            answer.append(buffer, static_cast<std::size_t>(received));
    }
    EXPECT_TRUE(ended) << "a slow client kept its connection";
    // The service may close silently or answer 408 first. Searching backwards from position 0
    // makes this a test of how the answer begins.
    EXPECT_TRUE(answer.empty() || answer.rfind("HTTP/1.1 408", 0) == 0) << answer;

    {
        // Set under the mutex, so the change cannot fall between the thread's check of done and
        // its going to sleep, where the notification would be lost.
        std::lock_guard lock(mutex);
        done = true;
    }
    wake.notify_all();
    // Joined before the sockets are closed, because the thread still sends on these descriptors
    // until it ends.
    trickle.join();
    for (const int socket : slow) ::close(socket);
}

TEST(SampleServiceSharedLists, AreKeptOnlyUpToTheirBound) {
    // A process of its own: once its room is full, it would refuse the lists that other tests
    // post.
    testsupport::SampleServiceProcess service;
    httplib::Client client("127.0.0.1", service.Port());
    client.set_default_headers({{"X-Brevinkart-Key", kKey}});
    // Lists of nearly 1 MiB each (any field is kept as posted) fill the room for lists.
    const std::string filler(1000 * 1000, 'x');
    int refused = 0;
    int stored = 0;
    // Ends at the first refusal; the limit of 100 lists, about 100 MB, stops the loop if no bound
    // exists.
    for (int i = 0; i < 100 && refused == 0; ++i) {
        // The counter is padded with zeros to the twelve digits of the last group, so 7 gives
        // "000000000007": a valid identifier that differs for each list.
        const std::string id =
            QStringLiteral("3f2504e0-4f89-11d3-9a0c-%1").arg(i, 12, 10, QLatin1Char('0')).toStdString();
        const auto result = client.Post("/lists/shared",
                                        R"({"ShareId":")" + id + R"(","SharedEntries":[],"Info1":")" + filler + R"("})",
                                        "application/json");
        ASSERT_TRUE(result);
        if (result->status == 201) {
            ++stored;
        } else {
            EXPECT_EQ(result->status, 507);
            EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(result->body))
                             .object()
                             .value(QStringLiteral("Message"))
                             .toString()
                             .isEmpty());
            ++refused;
        }
    }
    EXPECT_EQ(refused, 1);
    // At least eleven lists of about a megabyte must fit before the refusal. The first of them is
    // then fetched, which shows that room is not made by dropping the oldest.
    EXPECT_GT(stored, 10);
    // What is kept stays readable.
    EXPECT_EQ(client.Get("/lists/shared/3f2504e0-4f89-11d3-9a0c-000000000000")->status, 200);
}

TEST(SampleServiceLog, OneLinePerRequestWithItsRouteOnly) {
    // A process of its own, since its log is read by stopping it.
    testsupport::SampleServiceProcess service;
    httplib::Client client("127.0.0.1", service.Port());
    client.set_default_headers({{"X-Brevinkart-Key", kKey}, {"X-Other", "visible-only-to-the-service"}});
    // These assertions ask only that a reply arrived, so the requests answered with 404 and 401
    // pass them as well. The statuses are checked through the log.
    ASSERT_TRUE(client.Get("/health"));
    ASSERT_TRUE(
        client.Get("/products/search?q=secret%20words&page=0&size=30&lang=en-GB&region=north&root=false&all=true"));
    ASSERT_TRUE(client.Get("/nowhere/7310865004703"));
    ASSERT_TRUE(client.Get("/lookup/barcodes/7310865004703"));
    ASSERT_TRUE(client.Get("/lookup/postcodes/20110"));
    ASSERT_TRUE(client.Get("/products/4100000057/reviews?region=north"));
    // Sent by a second client without the key: the request is refused, yet its line still names
    // the route, with a placeholder in place of the identifier.
    ASSERT_TRUE(httplib::Client("127.0.0.1", service.Port()).Get("/lists/shared/0f8fad5b-d9cb-469f-a165-70867728950e"));
    const QByteArray log = service.StopAndReadLog();
    // Seven request lines and the stop line. A line is written once its reply
    // went out, so two connections may log in either order.
    std::vector<std::string> lines;
    for (const QByteArray& line : log.trimmed().split('\n')) lines.push_back(line.toStdString());
    ASSERT_EQ(lines.size(), 8u) << log.toStdString();
    // Checked and removed before sorting, while its place at the end still means something.
    EXPECT_EQ(lines.back(), "sample-service: stopped");
    lines.pop_back();
    std::sort(lines.begin(), lines.end());
    // Already in sorted order, where the opening bracket comes before the slash. The first line
    // belongs to a path that matches no route; the barcode line matches one, and its 404 means
    // that the barcode is unknown.
    const std::vector<std::string> expected{
        "GET (no route) 404",
        "GET /health 200",
        "GET /lists/shared/{share-id} 401",
        "GET /lookup/barcodes/{barcode} 404",
        "GET /lookup/postcodes/{postcode} 200",
        "GET /products/search 200",
        "GET /products/{product}/reviews 200",
    };
    EXPECT_EQ(lines, expected) << log.toStdString();
    // The values sent in headers, in the query and as parts of a path must not appear anywhere in
    // the log, not even outside the request lines compared above.
    for (const char* hidden : {kKey, "visible-only", "secret", "7310865004703", "20110", "4100000057", "0f8fad5b"})
        EXPECT_FALSE(log.contains(hidden)) << hidden;
}

}  // namespace
