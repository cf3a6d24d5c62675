/*
 * Runs the two cached list services against scripted sources, a fake clock and a real object cache
 * in a temporary file. A test sets what the source will answer, runs a load to its end with
 * RunSync, and then looks at the list in memory, the cached copy and the number of times the
 * source was asked. That count is the main evidence of whether a load used memory, the cache or
 * the source. Restart drops what the services hold in memory while the file, the clock and the
 * sources carry on, so the counts run on through a test. The last test puts a loopback HTTP server
 * in place of the scripted source.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <chrono>
#include <memory>

#include "core/services/ApiClient.h"
#include "core/services/CachedListServiceA.h"
#include "core/services/InvalidReplyException.h"
#include "core/services/LocalObjectCache.h"
#include "core/services/StoreListService.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NorthContext.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "toolkit/json/JsonSerializer.h"

namespace cached_list_services_test {

using namespace std::chrono_literals;
using brevinkart::CachedListServiceA;
using brevinkart::DataRecord04;
using brevinkart::GeoCoordinate;
using brevinkart::InvalidReplyException;
using brevinkart::LocalObjectCache;
using brevinkart::Store;
using brevinkart::StoreListService;
using testsupport::RunSync;

// A list source whose next answer the test sets; it records the context texts
// it was asked with.
template <typename T>
class ScriptedSource : public brevinkart::ListSource<T> {
public:
    using List = QList<std::shared_ptr<T>>;
    // Stays set after a fetch, so repeated fetches get the same answer until the test changes it.
    // No value stands for a reply without a list, which differs from an empty list.
    std::optional<List> Next;
    // Takes precedence over Next while it is set, so a test has to clear it before a fetch can
    // succeed again.
    std::exception_ptr Failure;
    QStringList Asked;

    // The body is a coroutine, so a Failure thrown here is kept in the task and comes out where
    // the task is awaited. The context is noted before the throw, which makes a failed attempt
    // count in Asked too.
    QCoro::Task<std::optional<List>> GetItemsAsync(QString context) override {
        Asked.append(context);
        if (Failure) std::rethrow_exception(Failure);
        co_return Next;
    }
};

testsupport::ScriptedReply Reply(int status, std::string body) {
    testsupport::ScriptedReply reply;
    reply.Status = status;
    reply.Body = std::move(body);
    return reply;
}

// The text follows from the id, so Entry(2) carries "entry 2" and a look-up by id can be checked
// by its text.
std::shared_ptr<DataRecord04> Entry(int id) {
    auto entry = std::make_shared<DataRecord04>();
    entry->Id = id;
    entry->Info1 = QStringLiteral("entry %1").arg(id);
    return entry;
}

std::shared_ptr<Store> MakeStore(int id) {
    auto store = std::make_shared<Store>();
    store->Id = id;
    store->Name = QStringLiteral("Store %1").arg(id);
    return store;
}

// The services over a real object cache in a temporary file; "restarting"
// builds new services (and a new cache connection) over the same file.
class CachedListServicesTest : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }

    // The cache is replaced first because both services take it in their constructors. The sources
    // and the clock are passed on unchanged: Asked keeps its earlier entries, and time that has
    // passed still counts against the cached copy.
    void Restart() {
        cache = std::make_shared<LocalObjectCache>(folder.FilePath(QStringLiteral("cache.db")), serializer);
        entries = std::make_unique<CachedListServiceA>(entrySource, cache, context, clock);
        stores = std::make_unique<StoreListService>(storeSource, cache, context, clock);
    }

    // The cached copy as text, to see that a failing load leaves it as it was.
    template <typename Container>
    QByteArray Stored(const char* key) {
        // A missing copy gives a text that is not JSON, so a copy that was lost never compares
        // equal to one that was there before.
        const auto stored = cache->Get<std::shared_ptr<Container>>(QString::fromLatin1(key));
        return stored ? serializer->ToJson(stored) : QByteArray("(none)");
    }

    // Declared first and so destroyed last, after the cache and the services that work on the file
    // inside it.
    testsupport::TempFolder folder;
    std::shared_ptr<toolkit::JsonSerializer> serializer = std::make_shared<toolkit::JsonSerializer>();
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<testsupport::NorthContext> context = std::make_shared<testsupport::NorthContext>();
    // The test and the services share the source objects, so a change to Next or Failure takes
    // effect at the next fetch, even for services that are already built.
    std::shared_ptr<ScriptedSource<DataRecord04>> entrySource = std::make_shared<ScriptedSource<DataRecord04>>();
    std::shared_ptr<ScriptedSource<Store>> storeSource = std::make_shared<ScriptedSource<Store>>();
    std::shared_ptr<LocalObjectCache> cache;
    std::unique_ptr<CachedListServiceA> entries;
    std::unique_ptr<StoreListService> stores;
};

TEST_F(CachedListServicesTest, FirstStartFetchesKeepsAndPersistsTheList) {
    // Before a load there is no list at all, which is not the same as an empty one, and a look-up
    // gives null instead of failing.
    EXPECT_FALSE(entries->Items().has_value());
    EXPECT_EQ(entries->FindById(1), nullptr);

    entrySource->Next = QList{Entry(1), Entry(2), Entry(3)};
    RunSync(entries->LoadAsync(false));
    // The entries are asked for by language; the store list, in the map position test, is asked
    // for by region.
    EXPECT_EQ(entrySource->Asked, QStringList{QStringLiteral("en-GB")});
    ASSERT_TRUE(entries->Items().has_value());
    EXPECT_EQ(entries->Items()->size(), 3);
    EXPECT_EQ(entries->FindById(2)->Info1, QStringLiteral("entry 2"));
    EXPECT_EQ(entries->FindById(9), nullptr);

    // Read through the cache itself, to show that the load also saved the list and stamped it with
    // the clock's time.
    const auto stored = cache->Get<std::shared_ptr<brevinkart::TimestampedList>>(CachedListServiceA::kCacheKey);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Timestamp, clock->Now());
    EXPECT_EQ(stored->Items.size(), 3);

    // A non-empty list in memory is used as it is.
    clock->Advance(48h);
    // Two days is past the age limit of the cached copy, yet the source is not asked again: the
    // age plays no part while a non-empty list is in memory.
    RunSync(entries->LoadAsync(false));
    EXPECT_EQ(entrySource->Asked.size(), 1);
}

TEST_F(CachedListServicesTest, AfterARestartTheCachedCopyIsUsedUntilItIsOlderThanADay) {
    entrySource->Next = QList{Entry(1)};
    RunSync(entries->LoadAsync(false));
    // The source now has one item more than the cached copy, so the size of the list tells which
    // of the two a load used.
    entrySource->Next = QList{Entry(1), Entry(2)};

    struct Step {
        std::chrono::milliseconds Advance;
        bool Fetches;
    };
    // A day old exactly is still fresh; a moment later it is stale.
    const Step steps[] = {{1h, false}, {23h, false}, {1ms, true}};
    int fetches = 1;
    for (const Step& step : steps) {
        clock->Advance(step.Advance);
        // Without the restart the list in memory would answer and the age would not be looked at.
        Restart();
        RunSync(entries->LoadAsync(false));
        if (step.Fetches) ++fetches;
        EXPECT_EQ(entrySource->Asked.size(), fetches) << step.Advance.count();
        EXPECT_EQ(entries->Items()->size(), step.Fetches ? 2 : 1);
    }
}

TEST_F(CachedListServicesTest, ForceAlwaysFetches) {
    entrySource->Next = QList{Entry(1)};
    RunSync(entries->LoadAsync(true));
    // The first load has just filled both memory and cache at the same clock time, so nothing but
    // the force flag can cause this second fetch.
    RunSync(entries->LoadAsync(true));
    EXPECT_EQ(entrySource->Asked.size(), 2);
}

TEST_F(CachedListServicesTest, AnEmptyListInMemoryIsCheckedAgainstTheCache) {
    // An empty list is a valid answer and is cached, but it does not count as loaded in memory the
    // way a non-empty one does. Each later load goes back to the cached copy and its age: fresh at
    // first, then 25 h old and fetched again, with no restart between.
    entrySource->Next = QList<std::shared_ptr<DataRecord04>>{};
    RunSync(entries->LoadAsync(false));
    EXPECT_TRUE(entries->Items()->isEmpty());
    RunSync(entries->LoadAsync(false));  // fresh cached copy: no fetch
    EXPECT_EQ(entrySource->Asked.size(), 1);
    clock->Advance(25h);
    RunSync(entries->LoadAsync(false));
    EXPECT_EQ(entrySource->Asked.size(), 2);
}

TEST_F(CachedListServicesTest, ClearCacheForgetsBothCopies) {
    entrySource->Next = QList{Entry(1)};
    RunSync(entries->LoadAsync(false));
    entries->ClearCache();
    EXPECT_FALSE(entries->Items().has_value());
    EXPECT_EQ(cache->Get<std::shared_ptr<brevinkart::TimestampedList>>(CachedListServiceA::kCacheKey), nullptr);
    // The clock has not moved, so a copy left in memory or in the cache would still have been used
    // here.
    RunSync(entries->LoadAsync(false));
    EXPECT_EQ(entrySource->Asked.size(), 2);
}

TEST_F(CachedListServicesTest, AFailingFetchLeavesTheCachedCopyAsItWas) {
    entrySource->Next = QList{Entry(1)};
    RunSync(entries->LoadAsync(false));
    const QByteArray before = Stored<brevinkart::TimestampedList>(CachedListServiceA::kCacheKey);
    // Past one day, so each load below finds the cached copy stale and goes on to the source,
    // where it fails.
    clock->Advance(30h);

    struct Case {
        const char* Name;
        std::function<void()> Arrange;
    };
    // Three ways to fail: the source throws, it answers without a list, or its list holds a null
    // pointer. In the last case the valid Entry(2) is not kept either; one bad element rejects the
    // whole list.
    const Case cases[] = {
        {"transport failure", [&] { entrySource->Failure = std::make_exception_ptr(std::runtime_error("offline")); }},
        {"no list", [&] { entrySource->Next.reset(); }},
        {"empty element",
         [&] {
             entrySource->Next = QList{Entry(2), std::shared_ptr<DataRecord04>()};
         }},
    };
    for (const Case& c : cases) {
        // Empties memory, so the list checked at the end of the pass can only have come from the
        // cached copy.
        Restart();
        // Clears what the first case set. Left in place, it would hide the other two cases, since
        // the source throws before it looks at Next.
        entrySource->Failure = nullptr;
        c.Arrange();
        EXPECT_ANY_THROW(RunSync(entries->LoadAsync(false))) << c.Name;
        EXPECT_EQ(Stored<brevinkart::TimestampedList>(CachedListServiceA::kCacheKey), before) << c.Name;
        // The stale copy read from the cache is what is in memory.
        ASSERT_TRUE(entries->Items().has_value()) << c.Name;
        EXPECT_EQ(entries->Items()->size(), 1) << c.Name;
    }
    // The loop accepts any exception. This pins the type for a missing list; Failure is null here,
    // so the source does answer.
    entrySource->Next.reset();
    EXPECT_THROW(RunSync(entries->LoadAsync(true)), InvalidReplyException);
}

// After a failed forced reload (a region change offline) the lists hold the old region's copy; a
// stale mark makes the next load fetch, in this run and after a restart, and keeps the copy
// readable until a fetch succeeds.
TEST_F(CachedListServicesTest, AStaleListIsFetchedAtTheNextLoadAndStaysReadableUntilThen) {
    // The clock stands still in this test, so the copies stay fresh by age and an unforced load
    // that fetches does so because of the mark.
    entrySource->Next = QList{Entry(1)};
    storeSource->Next = QList{MakeStore(1)};
    RunSync(entries->LoadAsync(false));
    RunSync(stores->LoadAsync(false));

    entrySource->Failure = std::make_exception_ptr(std::runtime_error("offline"));
    storeSource->Failure = entrySource->Failure;
    EXPECT_ANY_THROW(RunSync(stores->LoadAsync(true)));
    EXPECT_ANY_THROW(RunSync(entries->LoadAsync(true)));
    entries->MarkStale();
    stores->MarkStale();
    ASSERT_TRUE(entries->Items().has_value());
    EXPECT_EQ(entries->Items()->size(), 1) << "the copy stays readable";
    EXPECT_NE(stores->FindById(1), nullptr);

    // Still offline: each load tries again and keeps the copy.
    EXPECT_ANY_THROW(RunSync(entries->LoadAsync(false)));
    EXPECT_EQ(entries->Items()->size(), 1);
    // The first load, the failed forced load and the failed retry make three.
    EXPECT_EQ(entrySource->Asked.size(), 3);

    // The restarted pass comes first, while the mark set above is still in force, and shows that
    // it was saved with the cached copy. Its fetch clears the mark, so the second pass has to set
    // it again.
    for (const bool restarted : {true, false}) {
        SCOPED_TRACE(restarted ? "after a restart" : "in the same run");
        if (restarted) {
            Restart();
        } else {
            entries->MarkStale();
            stores->MarkStale();
        }
        entrySource->Failure = nullptr;
        storeSource->Failure = nullptr;
        entrySource->Next = QList{Entry(1), Entry(2)};
        storeSource->Next = QList{MakeStore(1), MakeStore(2)};
        // The counts run through the whole test, so each pass compares with its own starting
        // point.
        const qsizetype asked = entrySource->Asked.size();
        const qsizetype storesAsked = storeSource->Asked.size();
        RunSync(entries->LoadAsync(false));
        RunSync(stores->LoadAsync(false));
        EXPECT_EQ(entrySource->Asked.size(), asked + 1);
        EXPECT_EQ(storeSource->Asked.size(), storesAsked + 1);
        EXPECT_EQ(entries->Items()->size(), 2);
        EXPECT_NE(stores->FindById(2), nullptr);

        // Fresh again: the next load keeps it.
        RunSync(entries->LoadAsync(false));
        EXPECT_EQ(entrySource->Asked.size(), asked + 1);
        entrySource->Next = QList{Entry(1)};
        storeSource->Next = QList{MakeStore(1)};
    }
}

TEST_F(CachedListServicesTest, AnUnreadableCachedCopyIsFetchedAgain) {
    // Puts a plain text under the service's own key. The load must take it as no copy at all and
    // fetch, not pass on the read error.
    cache->Set(QString::fromLatin1(CachedListServiceA::kCacheKey), QStringLiteral("not a list"));
    entrySource->Next = QList{Entry(4)};
    RunSync(entries->LoadAsync(false));
    EXPECT_EQ(entries->FindById(4)->Id, 4);
    EXPECT_EQ(entries->Items()->size(), 1);
}

// The position is saved as part of the cached store list. It therefore needs a loaded list to
// attach to, survives a restart, and goes back to the default when a fetch replaces the list.
TEST_F(CachedListServicesTest, TheMapPositionLivesWithTheStoreListUntilTheNextFetch) {
    const GeoCoordinate somewhere{57.7, 11.97};
    stores->SetMapPosition(somewhere);  // nothing loaded: dropped
    EXPECT_EQ(stores->MapPosition(), GeoCoordinate{});

    storeSource->Next = QList{MakeStore(101), MakeStore(102)};
    RunSync(stores->LoadAsync(false));
    // Without a region argument the load takes the one from the context.
    EXPECT_EQ(storeSource->Asked, QStringList{QStringLiteral("north")});
    EXPECT_EQ(stores->FindById(102)->Name, QStringLiteral("Store 102"));
    stores->SetMapPosition(somewhere);
    EXPECT_EQ(stores->GetMapPosition(), somewhere);

    Restart();
    RunSync(stores->LoadAsync(false));
    // Still one request, so the position read next came from the file and not from a new list.
    EXPECT_EQ(storeSource->Asked.size(), 1);
    EXPECT_EQ(stores->MapPosition(), somewhere);

    // This overload names the region itself. It is forced because the list in memory would
    // otherwise be kept.
    RunSync(stores->LoadAsync(QStringLiteral("south"), true));
    EXPECT_EQ(storeSource->Asked.last(), QStringLiteral("south"));
    EXPECT_EQ(stores->MapPosition(), GeoCoordinate{});
}

// The list sources are one GET each; what the web service sends decides
// whether a list reaches the cache.
TEST_F(CachedListServicesTest, ApiSourcesReadTheWebServiceReply) {
    // The server and the network manager are declared before the service that sends requests
    // through them, so they outlive it.
    testsupport::LoopbackHttpServer server;
    QNetworkAccessManager manager;
    // Set on the class, not on one client, and done before the first request so that it goes to
    // the loopback server.
    brevinkart::ApiSettings::SetBaseAddress(server.BaseUrl());
    auto api = std::make_shared<brevinkart::ApiClient>(&manager, nullptr);
    StoreListService service(std::make_shared<brevinkart::StoreListSource>(api, context), cache, context, clock);

    server.Script("GET", "/stores", Reply(200, R"([{"Id": 101, "Name": "A"}, {"Id": 102, "Name": "B"}])"));
    // Memory and cache are both empty, so an unforced load sends the request. The region holds a
    // space and a slash to show that both are escaped: "a b/c" arrives as a%20b%2Fc and cannot
    // break up the query.
    RunSync(service.LoadAsync(QStringLiteral("a b/c"), false));
    // The region given, and the user's language for the stores' day names and holiday notes.
    EXPECT_EQ(server.Requests().at(0).Target, "/stores?region=a%20b%2Fc&lang=en-GB");
    EXPECT_EQ(service.Stores()->size(), 2);
    const QByteArray before = Stored<brevinkart::StoreListCache>(StoreListService::kCacheKey);

    struct Case {
        const char* Name;
        testsupport::ScriptedReply Reply;
    };
    const Case cases[] = {
        {"not JSON", Reply(200, "<html>")},
        {"not a list", Reply(200, R"({"Id": 1})")},
        {"null element", Reply(200, R"([{"Id": 103}, null])")},
        {"error status", Reply(500, R"({"Status": 500})")},
    };
    for (const Case& c : cases) {
        server.Script("GET", "/stores", c.Reply);
        // Forced, because the copy fetched above is still fresh and an unforced load would never
        // reach the bad reply.
        EXPECT_ANY_THROW(RunSync(service.LoadAsync(true))) << c.Name;
        EXPECT_EQ(Stored<brevinkart::StoreListCache>(StoreListService::kCacheKey), before) << c.Name;
    }
}

}  // namespace cached_list_services_test
