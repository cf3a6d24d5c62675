/*
 * Reads the sample service's replies through the app's own ApiClient into its domain records and
 * checks individual fields, so a name that differs between the two sides shows up as an empty,
 * zero or null value. One process serves the suite, and what a test posts stays there for the
 * tests after it. Get covers the plain reads by path; the shared list test also posts a record and
 * then fetches it by its identifier.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QUuid>
#include <map>
#include <memory>

#include "core/entities/CategoryEntry.h"
#include "core/entities/DataRecord04.h"
#include "core/entities/DataRecord16.h"
#include "core/entities/StartupStatus.h"
#include "core/entities/Store.h"
#include "core/entities/TimeLimitedItem.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiExceptions.h"
#include "tests/support/RunSync.h"
#include "tests/support/SampleServiceProcess.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;

// The replies of the calls that later services make (cached lists, shared
// lists, start-up status, current items) read as the domain records, so the
// contract's field names and the records' property names stay one.
class SampleServiceRecordsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { service_ = std::make_unique<testsupport::SampleServiceProcess>(); }
    static void TearDownTestSuite() { service_.reset(); }
    void SetUp() override { ApiSettings::SetBaseAddress(service_->BaseUrl()); }

    // Turns the asynchronous call into a returned value by waiting for it in RunSync. The path is
    // taken as Latin-1, so other characters have to be percent-encoded by the caller.
    template <class T>
    T Get(const char* path) {
        return RunSync(client_.GetAsync<T>(QString::fromLatin1(path)));
    }

    static inline std::unique_ptr<testsupport::SampleServiceProcess> service_;
    // Declared before the client, which holds its address, and so destroyed after it.
    QNetworkAccessManager manager_;
    ApiClient client_{&manager_, nullptr};
};

TEST_F(SampleServiceRecordsTest, StoresAndCategoriesReadAsRecords) {
    const auto stores = Get<QList<std::shared_ptr<Store>>>("stores?region=south");
    ASSERT_EQ(stores.size(), 20);
    EXPECT_EQ(stores.first()->Id, 52) << "ordered by number";
    const auto& store = stores.at(1);
    EXPECT_EQ(store->Id, 201);
    EXPECT_EQ(store->Info5, QStringLiteral("south"));
    EXPECT_EQ(store->WeeklyHours.size(), 7);
    // Position is a pointer, so it is checked before its latitude is read; the tolerance allows
    // for the rounding of a decimal fraction held as a double.
    ASSERT_NE(store->Position, nullptr);
    EXPECT_NEAR(store->Position->Latitude, 55.605, 1e-9);
    ASSERT_FALSE(store->SpecialHours.isEmpty());
    // A special date reads back as that local day at 00:00.
    EXPECT_EQ(store->SpecialHours.first()->Date, QDateTime(QDate(2026, 12, 24), QTime(0, 0)));

    const auto categories = Get<QList<std::shared_ptr<CategoryEntry>>>("categories?lang=en-GB");
    int leavesOf2063 = 0;
    for (const auto& category : categories) {
        // Counts direct children only: an entry further down has another parent and is passed
        // over.
        if (category->ParentId != 2063) continue;
        ++leavesOf2063;
        EXPECT_EQ(category->Kind, 3);
        EXPECT_EQ(category->QueryText, QStringLiteral("@category=%1").arg(category->Id));
    }
    EXPECT_EQ(leavesOf2063, 5);
    // Each entry carries the ids of the levels above it: top, second level, own.
    const std::map<int, std::pair<int, int>> levels{{1000, {1000, 0}}, {1100, {1000, 1100}}, {1110, {1000, 1100}},
                                                    {2063, {2063, 0}}, {2073, {2063, 2073}}, {10301, {1030, 10301}}};
    // The loop skips ids that are not in the table, so an expected id missing from the reply would
    // go unnoticed there. The count of six shows that all of them were met. In the table 1110
    // carries 1000 and 1100, while the top entry 1000 has 0 as its second level.
    int checked = 0;
    for (const auto& category : categories) {
        const auto found = levels.find(category->Id);
        if (found == levels.end()) continue;
        ++checked;
        EXPECT_EQ(category->Level1Id, found->second.first) << category->Id;
        EXPECT_EQ(category->Level2Id, found->second.second) << category->Id;
    }
    EXPECT_EQ(checked, 6);

    const auto entries = Get<QList<std::shared_ptr<DataRecord04>>>("lists/entries?lang=sv-SE");
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first()->Info5, QStringLiteral("sv-SE"));
}

TEST_F(SampleServiceRecordsTest, SharedListAndSingleRequests) {
    DataRecord16 list;
    // A fresh identifier cannot clash with a list already kept by the shared process, where it
    // would be refused as a duplicate. The braces are left off because the text is also appended
    // to the path below.
    list.ShareId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto entry = std::make_shared<DataRecord17>();
    // This id is above 2147483647, the largest signed 32-bit value, so a field narrowed to int on
    // the way would not compare equal afterwards.
    entry->ProductId = 4100000008;
    entry->Quantity = 3;
    list.SharedEntries = {entry};
    list.ContextTextA = QStringLiteral("en-GB");
    list.ContextTextB = QStringLiteral("north");
    RunSync(client_.PostAsync(QStringLiteral("lists/shared"), QVariant::fromValue(list)));
    // The same identifier twice is refused, and the refusal is a failure.
    EXPECT_THROW(RunSync(client_.PostAsync(QStringLiteral("lists/shared"), QVariant::fromValue(list))),
                 ApiStatusException);

    const auto fetched =
        RunSync(client_.GetAsync<std::shared_ptr<DataRecord16>>(QStringLiteral("lists/shared/") + list.ShareId));
    ASSERT_NE(fetched, nullptr);
    ASSERT_EQ(fetched->SharedEntries.size(), 1);
    EXPECT_EQ(fetched->SharedEntries.first()->ProductId, 4100000008);
    EXPECT_EQ(fetched->SharedEntries.first()->Quantity, 3);
    // Info2 was not set before posting, so its text comes from the service.
    EXPECT_FALSE(fetched->Info2.isEmpty());

    // Version 0.0.9 lies below the service's default minimum, hence the required update.
    const auto status = Get<std::shared_ptr<StartupStatus>>("app/status/iOS/0.0.9");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->UpdateRequired);

    const auto items = Get<QList<std::shared_ptr<TimeLimitedItem>>>("items/current");
    ASSERT_FALSE(items.isEmpty());
    // A default-constructed QDateTime is invalid, so this fails if the date was absent or could
    // not be read.
    EXPECT_TRUE(items.first()->ValidFrom.isValid());
}

}  // namespace
