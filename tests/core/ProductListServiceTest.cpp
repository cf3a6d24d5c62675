/*
 * Checks the service that keeps named product lists in the settings store and shares them over
 * HTTP. The list tests go through a real database file, so each asynchronous call is run to its
 * end with RunSync and the result is read back through the service. The sharing tests script
 * replies on a loopback server and inspect the requests it recorded. The fixture builds all the
 * parts anew for each test, and Reopen replaces the store and the service over the same file.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <memory>

#include "core/services/ApiClient.h"
#include "core/services/ApiExceptions.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/InvalidReplyException.h"
#include "core/services/ProductListService.h"
#include "core/services/SettingsRecord.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NorthContext.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "toolkit/json/JsonSerializer.h"

namespace product_list_service_test {

using brevinkart::DataRecord17;
using brevinkart::ProductListEntry;
using brevinkart::ProductListService;
using testsupport::RunSync;

// Builds a fresh entry whose product has nothing but its id set. Leaving out the quantity is a
// case of its own, not zero: the service then adds one or keeps what is stored.
std::shared_ptr<ProductListEntry> Entry(qint64 productId, std::optional<int> quantity = std::nullopt,
                                        bool checked = false) {
    auto entry = std::make_shared<ProductListEntry>();
    entry->Product = std::make_shared<brevinkart::Product>();
    entry->Product->Id = productId;
    entry->Quantity = quantity;
    entry->IsChecked = checked;
    return entry;
}

// Sets the status and the body; the other fields of the scripted reply keep their defaults.
testsupport::ScriptedReply Reply(int status, std::string body) {
    testsupport::ScriptedReply reply;
    reply.Status = status;
    reply.Body = std::move(body);
    return reply;
}

// The service over a real settings store in a temporary file; "reopening"
// reads what the file holds through a new connection.
class ProductListServiceTest : public ::testing::Test {
protected:
    // The base address is shared state outside the fixture, so each test points it at its own
    // server. The client has to exist before Reopen, which hands it to the service.
    void SetUp() override {
        brevinkart::ApiSettings::SetBaseAddress(server.BaseUrl());
        api = std::make_shared<brevinkart::ApiClient>(&manager, nullptr);
        Reopen();
    }

    void Reopen() {
        store = std::make_shared<brevinkart::DataRepositoryA<brevinkart::SettingsRecord>>(
            std::make_shared<toolkit::sqlite::LockedConnection>(folder.FilePath(QStringLiteral("app.db"))), serializer);
        service = std::make_unique<ProductListService>(store, api, std::make_shared<testsupport::NorthContext>());
    }

    // Product id and quantity (-1 for none) of each entry of a stored list.
    QList<std::pair<qint64, int>> Stored(const QString& name) {
        // A name without a list yields no entries rather than an error, so the result is then
        // empty.
        QList<std::pair<qint64, int>> shown;
        for (const auto& entry : RunSync(service->GetListAsync(name)))
            shown.append({entry->Product->Id, entry->Quantity.value_or(-1)});
        return shown;
    }

    // Members are destroyed in reverse order, so the order here matters: the service and the store
    // go before the folder that holds their database file, and the client goes before the network
    // manager it points to.
    testsupport::TempFolder folder;
    testsupport::LoopbackHttpServer server;
    QNetworkAccessManager manager;
    std::shared_ptr<toolkit::JsonSerializer> serializer = std::make_shared<toolkit::JsonSerializer>();
    std::shared_ptr<brevinkart::ApiClient> api;
    std::shared_ptr<brevinkart::SettingsStore> store;
    std::unique_ptr<ProductListService> service;
};

TEST_F(ProductListServiceTest, AddingSetsReplacesOrRaisesTheQuantity) {
    using Rows = QList<std::pair<qint64, int>>;
    // Expected is the whole list after the step, in its stored order, and not just the entry that
    // was added.
    struct Step {
        const char* Name;
        std::shared_ptr<ProductListEntry> Added;
        Rows Expected;
    };
    // The steps build on each other in one list and cannot be reordered: product 7 goes from 1 to
    // 2 by adding one, then to 5 by replacement, and product 8 starts at 3 and goes to 4.
    const Step steps[] = {
        {"new product without quantity gets 1", Entry(7), {{7, 1}}},
        {"again without quantity adds one", Entry(7), {{7, 2}}},
        {"a given quantity replaces", Entry(7, 5), {{7, 5}}},
        {"a new product keeps its quantity", Entry(8, 3), {{7, 5}, {8, 3}}},
        {"again without quantity", Entry(8), {{7, 5}, {8, 4}}},
    };
    for (const Step& step : steps) {
        RunSync(service->AddOrIncrementAsync(step.Added, QStringLiteral("Weekly")));
        // Without this the comparison could be met by something held in memory and not yet written
        // to the file.
        Reopen();
        EXPECT_EQ(Stored(QStringLiteral("Weekly")), step.Expected) << step.Name;
    }
}

TEST_F(ProductListServiceTest, AnExistingEntryTakesTheFlagAndKeepsAnAbsentQuantity) {
    // An entry stored without a quantity stays without one.
    auto saved = std::make_shared<brevinkart::SavedProductList>();
    // Written straight to the store, because adding through the service gives a new product the
    // quantity 1 and could not produce this state.
    saved->Name = QStringLiteral("L");
    saved->Entries = {Entry(7)};
    store->SetValue(QString::fromLatin1(ProductListService::kSettingsKey), QList{saved});

    // With a stored quantity this call would add one, but here there is nothing to add to, so the
    // quantity stays absent and is not turned into 1. The flag is taken over from the added entry.
    RunSync(service->AddOrIncrementAsync(Entry(7, std::nullopt, true), QStringLiteral("L")));
    const auto list = RunSync(service->GetListAsync(QStringLiteral("L")));
    ASSERT_EQ(list.size(), 1);
    EXPECT_FALSE(list.first()->Quantity.has_value());
    EXPECT_TRUE(list.first()->IsChecked);
}

TEST_F(ProductListServiceTest, ANullEntryCreatesAnEmptyList) {
    RunSync(service->AddOrIncrementAsync(nullptr, QStringLiteral("Empty")));
    EXPECT_TRUE(RunSync(service->ContainsAsync(QStringLiteral("Empty"))));
    EXPECT_TRUE(RunSync(service->GetListAsync(QStringLiteral("Empty"))).isEmpty());
    // No entry at all is a valid request, but an entry without a product is refused. The refusal
    // comes before anything is written, so list X does not come into being.
    EXPECT_THROW(RunSync(service->AddOrIncrementAsync(std::make_shared<ProductListEntry>(), QStringLiteral("X"))),
                 std::invalid_argument);
    EXPECT_FALSE(RunSync(service->ContainsAsync(QStringLiteral("X"))));
}

TEST_F(ProductListServiceTest, RemovingAndDeleting) {
    RunSync(service->AddOrIncrementAsync(Entry(1), QStringLiteral("A")));
    RunSync(service->AddOrIncrementAsync(Entry(2), QStringLiteral("A")));
    RunSync(service->AddOrIncrementAsync(Entry(3), QStringLiteral("B")));

    RunSync(service->RemoveAsync(Entry(9), QStringLiteral("A")));  // not listed: unchanged
    EXPECT_EQ(Stored(QStringLiteral("A")).size(), 2);
    // The entry passed in is a new object without a quantity, while the stored one has 1, so the
    // match cannot depend on the object or on the quantity.
    RunSync(service->RemoveAsync(Entry(1), QStringLiteral("A")));
    EXPECT_EQ(Stored(QStringLiteral("A")), (QList<std::pair<qint64, int>>{{2, 1}}));
    // Removing from a list that does not exist is an error, whereas deleting such a list, as
    // below, does nothing.
    EXPECT_THROW(RunSync(service->RemoveAsync(Entry(1), QStringLiteral("none"))), std::out_of_range);

    RunSync(service->DeleteListAsync(QStringLiteral("A")));
    RunSync(service->DeleteListAsync(QStringLiteral("never there")));
    EXPECT_FALSE(RunSync(service->ContainsAsync(QStringLiteral("A"))));
    EXPECT_EQ(RunSync(service->GetListsAsync()).keys(), QStringList{QStringLiteral("B")});
    // A null name, an empty name and the name of a deleted list all read as an empty list.
    for (const QString& name : {QString(), QStringLiteral(""), QStringLiteral("A")})
        EXPECT_TRUE(RunSync(service->GetListAsync(name)).isEmpty()) << name.toStdString();

    RunSync(service->ClearAsync());
    EXPECT_TRUE(RunSync(service->GetListsAsync()).isEmpty());
    // The first call removed the stored value itself, so a second one finds nothing to clear and
    // throws. Reading in that state still gives an empty result.
    EXPECT_THROW(RunSync(service->ClearAsync()), std::out_of_range);
}

TEST_F(ProductListServiceTest, OverlappingAddsFromTwoThreadsAllPersist) {
    constexpr int kPerThread = 25;
    // Each thread has its own service over the shared store, so a lock held inside a single
    // service object would not be enough to keep the adds apart.
    auto addMany = [this](qint64 firstId) {
        ProductListService other(store, api, std::make_shared<testsupport::NorthContext>());
        for (int i = 0; i < kPerThread; ++i)
            RunSync(other.AddOrIncrementAsync(Entry(firstId + i), QStringLiteral("Shared")));
    };
    std::thread first(addMany, 1000);
    std::thread second(addMany, 2000);
    first.join();
    second.join();
    // The ids run from 1000 to 1024 and from 2000 to 2024 and never meet, so 50 entries must
    // remain. If two adds read the same list and both wrote it back, one entry would be lost and
    // the count would be lower.
    EXPECT_EQ(Stored(QStringLiteral("Shared")).size(), 2 * kPerThread);
}

TEST_F(ProductListServiceTest, ADamagedStoredValueIsAClearErrorAndStaysAsItWas) {
    const QString key = QString::fromLatin1(ProductListService::kSettingsKey);
    // Puts a text where the lists belong.
    store->SetValue(key, QStringLiteral("not lists"));
    EXPECT_THROW(RunSync(service->GetListsAsync()), brevinkart::StoredValueError);
    // Adding has to read the lists first and must stop there; treating the damaged value as empty
    // would overwrite it. The last check reads the raw text to show that it is still in place.
    EXPECT_THROW(RunSync(service->AddOrIncrementAsync(Entry(1), QStringLiteral("A"))), brevinkart::StoredValueError);
    EXPECT_EQ(store->GetValue(key, QString()), QStringLiteral("not lists"));
}

TEST_F(ProductListServiceTest, SharingPostsTheListUnderANewIdentifier) {
    server.Script("POST", "/lists/shared", Reply(201, "{}"));
    const QList<std::shared_ptr<DataRecord17>> payload{std::make_shared<DataRecord17>(DataRecord17{4100000001, 2})};
    const QString first = RunSync(service->ShareListAsync(payload));
    const QString second = RunSync(service->ShareListAsync(payload));
    // The payload is the same both times, so the difference shows that an identifier is made for
    // each call.
    EXPECT_NE(first, second);
    EXPECT_TRUE(ProductListService::IsShareId(first));

    const auto requests = server.Requests();
    // Ends the test on a wrong count, since requests[0] is read next.
    ASSERT_EQ(requests.size(), 2u);
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(requests[0].Body)).object();
    EXPECT_EQ(body[QStringLiteral("ShareId")].toString(), first);
    // The payload holds only product ids and quantities; the service adds the two context texts
    // itself.
    EXPECT_EQ(body[QStringLiteral("ContextTextA")].toString(), QStringLiteral("en-GB"));
    EXPECT_EQ(body[QStringLiteral("ContextTextB")].toString(), QStringLiteral("north"));
    EXPECT_EQ(body[QStringLiteral("SharedEntries")].toArray().at(0)[QStringLiteral("Quantity")].toInt(), 2);

    // Scripting the same route again replaces the 201 reply, and an error status must surface as
    // an exception instead of an identifier that nobody can fetch.
    server.Script("POST", "/lists/shared", Reply(409, "{}"));
    EXPECT_THROW(RunSync(service->ShareListAsync(payload)), brevinkart::ApiStatusException);
}

TEST_F(ProductListServiceTest, OnlyIdentifiersOfTheAppsOwnFormAreFetched) {
    const QString id = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    server.Script("GET", "/lists/shared/" + id.toStdString(),
                  Reply(200, R"({"ShareId": "0f8fad5b-d9cb-469f-a165-70867728950e", "Info2": "Shared list, 1 products",
                                 "SharedEntries": [{"ProductId": 4100000001, "Quantity": 2}]})"));
    const auto shared = RunSync(service->GetSharedListAsync(id));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->SharedEntries.size(), 1);
    EXPECT_EQ(shared->Info2, QStringLiteral("Shared list, 1 products"));

    // The identifier becomes part of the request path, so anything that could change the path or
    // add a query is refused. The last one is the valid identifier of 36 characters with its final
    // character cut off, which shows that the full length is required.
    const QString crafted[] = {
        QStringLiteral("../items/current"),
        id + QStringLiteral("?x=1"),
        id + QStringLiteral("/.."),
        QStringLiteral("0f8fad5b%2Fd9cb"),
        QString(),
        id.left(35),
    };
    // Forgets the successful fetch above, so that an empty record afterwards proves that the
    // refusals happened before anything was sent.
    server.ClearRequests();
    for (const QString& identifier : crafted)
        EXPECT_THROW(RunSync(service->GetSharedListAsync(identifier)), std::invalid_argument)
            << identifier.toStdString();
    EXPECT_TRUE(server.Requests().empty());

    const QString unknown = QStringLiteral("00000000-0000-0000-0000-000000000000");
    // The form is valid but the server has no reply scripted for it. An unknown list is an
    // ordinary outcome and gives null, not an exception.
    EXPECT_EQ(RunSync(service->GetSharedListAsync(unknown)), nullptr);  // 404
    server.Script("GET", "/lists/shared/" + unknown.toStdString(), Reply(200, R"({"SharedEntries": [null]})"));
    // A null among the entries makes the whole reply invalid, so callers never receive a list with
    // a null entry from it.
    EXPECT_THROW(RunSync(service->GetSharedListAsync(unknown)), brevinkart::InvalidReplyException);
}

}  // namespace
