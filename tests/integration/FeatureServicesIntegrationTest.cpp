/*
 * Drives the feature services from HTTP request to stored result and back. The suite shares one
 * sample process, but each test gets its own temporary folder, so it starts with an empty database
 * and nothing cached or saved by an earlier test. The object cache and the settings store work on
 * the same database file. Services that keep data are checked by reading it back, in one test
 * through a second service object; the single-request services are built on the spot from the
 * shared client.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <memory>

#include "core/services/ApiClient.h"
#include "core/services/ApiServiceA.h"
#include "core/services/CachedListServiceA.h"
#include "core/services/DataRepositoryA.h"
#include "core/services/DirectHttpService.h"
#include "core/services/ListServiceC.h"
#include "core/services/LocalObjectCache.h"
#include "core/services/ProductListService.h"
#include "core/services/SettingsRecord.h"
#include "core/services/SingleRequestServices.h"
#include "core/services/StoreListService.h"
#include "tests/support/NorthContext.h"
#include "tests/support/RunSync.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/TempFolder.h"
#include "toolkit/json/JsonSerializer.h"

namespace feature_services_integration_test {

using namespace brevinkart;
using testsupport::RunSync;

// The feature services with their real storage in a temporary folder,
// against the sample service started as a process on a free port.
class FeatureServicesIntegrationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { service_ = std::make_unique<testsupport::SampleServiceProcess>(); }
    static void TearDownTestSuite() { service_.reset(); }

    void SetUp() override {
        // Set before any request goes out, because the address is static and may still point to
        // another suite's process.
        ApiSettings::SetBaseAddress(service_->BaseUrl());
        api = std::make_shared<ApiClient>(&manager, nullptr);
        cache = std::make_shared<LocalObjectCache>(folder.FilePath(QStringLiteral("app.db")), serializer);
        // The settings store opens its own connection to the file that the cache was given by
        // path.
        settings = std::make_shared<DataRepositoryA<SettingsRecord>>(
            std::make_shared<toolkit::sqlite::LockedConnection>(folder.FilePath(QStringLiteral("app.db"))), serializer);
    }

    // The first of the sample products that comes with a document.
    std::shared_ptr<Product> ProductWithDocument() {
        ApiServiceA products(context, api);
        // Walks the first 20 sample products, whose ids lie 7 apart, from 4100000001 to
        // 4100000134. The result is null when none of them has a document, so the caller has to
        // check it.
        for (qint64 id = 4100000001; id < 4100000001 + 7 * 20; id += 7) {
            auto product = RunSync(products.GetProductAsync(id));
            if (product && product->Info12.isArray()) return product;
        }
        return nullptr;
    }

    static inline std::unique_ptr<testsupport::SampleServiceProcess> service_;
    // Declared before the cache and the settings, so it outlives the objects that work on the
    // database inside it.
    testsupport::TempFolder folder;
    QNetworkAccessManager manager;
    std::shared_ptr<toolkit::JsonSerializer> serializer = std::make_shared<toolkit::JsonSerializer>();
    std::shared_ptr<testsupport::NorthContext> context = std::make_shared<testsupport::NorthContext>();
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<LocalObjectCache> cache;
    std::shared_ptr<SettingsStore> settings;
};

TEST_F(FeatureServicesIntegrationTest, CachedListsLoadFromTheServiceAndThenFromTheCache) {
    StoreListService stores(std::make_shared<StoreListSource>(api, context), cache, context);
    RunSync(stores.LoadAsync(false));
    ASSERT_TRUE(stores.Stores().has_value());
    // The folder is new, so this load cannot be answered from an earlier test's cache.
    EXPECT_EQ(stores.Stores()->size(), 20);
    const auto store = stores.FindById(105);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->Name.isEmpty());
    EXPECT_EQ(store->WeeklyHours.size(), 7);
    // Read back below through another service object, so the position has to get beyond this one,
    // into what the two share.
    stores.SetMapPosition({63.8, 20.3});

    // A second run reads the cached copy; a forced load of the other region fetches.
    StoreListService again(std::make_shared<StoreListSource>(api, context), cache, context);
    RunSync(again.LoadAsync(false));
    EXPECT_EQ(again.MapPosition(), (GeoCoordinate{63.8, 20.3}));
    // The forced load replaces the list and does not add to it: store 201 appears and store 105
    // can no longer be found.
    RunSync(again.LoadAsync(QStringLiteral("south"), true));
    EXPECT_NE(again.FindById(201), nullptr);
    EXPECT_EQ(again.FindById(105), nullptr);

    CachedListServiceA entries(std::make_shared<EntryListSource>(api), cache, context);
    RunSync(entries.LoadAsync(false));
    ASSERT_TRUE(entries.Items().has_value());
    ASSERT_FALSE(entries.Items()->isEmpty());
    // Compares pointers, so the lookup must return the very object held in the list and not an
    // equal copy.
    EXPECT_EQ(entries.FindById(entries.Items()->first()->Id), entries.Items()->first());
}

TEST_F(FeatureServicesIntegrationTest, ASharedListComesBackAsPosted) {
    ProductListService lists(settings, api, context);
    // Two separate entry objects name the same product. The second must raise the quantity of the
    // first to 2 instead of adding a row, so entries cannot be matched by pointer.
    for (int i = 0; i < 2; ++i) {
        auto entry = std::make_shared<ProductListEntry>();
        entry->Product = std::make_shared<Product>();
        entry->Product->Id = 4100000008;
        RunSync(lists.AddOrIncrementAsync(entry, QStringLiteral("Weekly")));
    }

    QList<std::shared_ptr<DataRecord17>> payload;
    // A saved entry without a quantity is shared as one piece.
    for (const auto& saved : RunSync(lists.GetListAsync(QStringLiteral("Weekly"))))
        payload.append(std::make_shared<DataRecord17>(DataRecord17{saved->Product->Id, saved->Quantity.value_or(1)}));
    const QString id = RunSync(lists.ShareListAsync(payload));

    const auto shared = RunSync(lists.GetSharedListAsync(id));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->ShareId, id);
    // The text counts rows, not pieces: one product with a quantity of 2 is still "1 products".
    EXPECT_EQ(shared->Info2, QStringLiteral("Shared list, 1 products"));
    ASSERT_EQ(shared->SharedEntries.size(), 1);
    EXPECT_EQ(shared->SharedEntries[0]->ProductId, 4100000008);
    EXPECT_EQ(shared->SharedEntries[0]->Quantity, 2);
    // The region comes from the context handed to the service; the payload does not contain it.
    EXPECT_EQ(shared->ContextTextB, QStringLiteral("north"));

    // An id the service does not know gives null, not an exception.
    EXPECT_EQ(RunSync(lists.GetSharedListAsync(QStringLiteral("00000000-0000-0000-0000-000000000000"))), nullptr);
}

TEST_F(FeatureServicesIntegrationTest, RegistrationAnswersAndStoresAcceptedItems) {
    ListServiceC items(settings, api);
    struct Case {
        const char* Number;
        const char* Code;
        int Status;
    };
    const Case cases[] = {
        {"6001000000001111", "1111", 1},  // accepted
        {"6001000000003333", "3333", 1},  // accepted, of the special type
        {"6001000000002222", "9999", 3},  // wrong code
        {"6001000000004444", "4444", 4},  // blocked
        {"6009999999", "9999", 2},        // unknown
    };
    // Refusals come back as status numbers and do not throw, so one loop can cover them all. The
    // checks after it depend on the two accepted items registered here.
    for (const Case& c : cases)
        EXPECT_EQ(RunSync(items.RegisterItemAsync(QString::fromLatin1(c.Number), QString::fromLatin1(c.Code))),
                  c.Status)
            << c.Number;
    EXPECT_EQ(RunSync(items.GetItemCountKindAsync()), 2);
    // Not awaited like its neighbours, so it answers from what the earlier calls left in the
    // object.
    EXPECT_TRUE(items.HasSpecialItem());
    EXPECT_FALSE(RunSync(items.GetFlagAsync()));
    EXPECT_TRUE(RunSync(items.RemoveItemAsync(QStringLiteral("6001000000003333"))));
    // Removing the item of the special type turns the flag from false to true although another
    // accepted item remains. The flag therefore has to be asked for again after a removal.
    EXPECT_TRUE(RunSync(items.GetFlagAsync()));
}

TEST_F(FeatureServicesIntegrationTest, SingleRequests) {
    StartupStatusService startup(api);
    const auto mustUpdate = RunSync(startup.GetStartupStatusAsync({DevicePlatform::iOS, QStringLiteral("0.0.9")}));
    ASSERT_NE(mustUpdate, nullptr);
    EXPECT_TRUE(mustUpdate->UpdateRequired);
    // The version this program was built with must not be told to update. The macro has to expand
    // to a string literal, or QStringLiteral would not compile.
    const auto ownVersion =
        RunSync(startup.GetStartupStatusAsync({DevicePlatform::iOS, QStringLiteral(BREVINKART_APP_VERSION)}));
    ASSERT_NE(ownVersion, nullptr);
    EXPECT_FALSE(ownVersion->UpdateRequired);
    // Alert and forced update are separate answers: this version gets the first without the
    // second.
    const auto alert = RunSync(startup.GetStartupStatusAsync({DevicePlatform::iOS, QStringLiteral("1.0.3")}));
    EXPECT_TRUE(alert->ShowAlert);
    EXPECT_FALSE(alert->UpdateRequired);

    const auto product = ProductWithDocument();
    ASSERT_NE(product, nullptr);
    // The text is taken from a product just loaded, and the answer must lead back to that
    // product's id, so no sample text is written into the test.
    const auto found = RunSync(TextQueryServiceA(api).GetByTextAsync(product->Info1));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Info1.toString(), QString::number(product->Id));
    // Asking without a text gives null, not an exception.
    EXPECT_EQ(RunSync(TextQueryServiceA(api).GetByTextAsync(QString())), nullptr);

    const auto town = RunSync(TextQueryServiceB(api).GetByTextAsync(QStringLiteral("90110")));
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->Info1.toString(), QStringLiteral("Alvik"));

    auto message = std::make_shared<DataRecord04>();
    message->Id = 1;
    message->Info3 = QStringLiteral("The shelf label is wrong");
    // There is no result to compare; the test only requires that the upload finishes without an
    // exception.
    RunSync(AttachmentPostService(api).SendAsync(message, Attachment{QByteArray("png bytes"), "label.png"}));

    const auto current = RunSync(CurrentItemsService(api).GetCurrentItemsAsync());
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->size(), 3);

    const QString address = product->Info12.toArray().at(0)[QStringLiteral("Address")].toString();
    DirectHttpService downloads;
    const QByteArray document =
        RunSync(downloads.DownloadAsync(ApiSettings::BaseAddress().resolved(QUrl(address)).toString()));
    // PDF files begin with these four characters. On failure only the first 16 bytes are printed,
    // which keeps a whole binary document out of the log.
    EXPECT_TRUE(document.startsWith("%PDF")) << document.left(16).toStdString();
}

}  // namespace feature_services_integration_test
