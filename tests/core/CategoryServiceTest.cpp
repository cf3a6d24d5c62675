/*
 * Checks how the category service answers from a tree it fetches, caches and loads. A fake source
 * supplies four entries and counts its fetches, a fake clock ages the cached copy, and each call
 * to Service builds a new service with its own cache on one shared database file. Two services in
 * a test therefore behave like two runs of the app: the second knows what the file holds and
 * nothing else.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "core/services/CategoryService.h"
#include "core/services/LocalObjectCache.h"
#include "tests/support/FakeCategorySource.h"
#include "tests/support/FakeClock.h"
#include "tests/support/NorthContext.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "toolkit/json/JsonSerializer.h"

namespace {

using brevinkart::CategoryService;
using testsupport::FakeCategorySource;
using testsupport::RunSync;

class CategoryServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        context->Language = QStringLiteral("sv-SE");
        // The second argument is the parent id, with 0 for the top level, so Garden has two
        // children and Meat has none. Neither level is in id order, which lets a test tell the
        // source's order from a sorted one.
        source->Items = {FakeCategorySource::Entry(2063, 0, 1, QStringLiteral("Garden")),
                         FakeCategorySource::Entry(1030, 0, 1, QStringLiteral("Meat")),
                         FakeCategorySource::Entry(2083, 2063, 3, QStringLiteral("Soil")),
                         FakeCategorySource::Entry(2073, 2063, 3, QStringLiteral("Seeds"))};
    }

    // A service as a new run of the app makes it, on the same database file.
    std::unique_ptr<CategoryService> Service() {
        return std::make_unique<CategoryService>(
            source,
            std::make_shared<brevinkart::LocalObjectCache>(folder.FilePath(QStringLiteral("app.db")), serializer),
            context, clock);
    }

    testsupport::TempFolder folder;
    std::shared_ptr<testsupport::NorthContext> context = std::make_shared<testsupport::NorthContext>();
    std::shared_ptr<toolkit::JsonSerializer> serializer = std::make_shared<toolkit::JsonSerializer>();
    std::shared_ptr<FakeCategorySource> source = std::make_shared<FakeCategorySource>();
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
};

TEST_F(CategoryServiceTest, AnswersFromTheLoadedTreeInTheServiceOrder) {
    auto service = Service();
    // A look-up before the load is allowed and finds nothing; it neither throws nor starts a
    // fetch.
    EXPECT_FALSE(service->GetCategory(2063).has_value()) << "nothing before a load";
    EXPECT_TRUE(service->GetChildren(0).isEmpty());

    RunSync(service->LoadAsync());
    EXPECT_EQ(source->Contexts, QStringList{QStringLiteral("sv-SE")});
    QList<int> top, garden;
    for (const auto& entry : service->GetChildren(0)) top.append(entry.Id);
    for (const auto& entry : service->GetChildren(2063)) garden.append(entry.Id);
    // The order the source gave: sorted by id, 1030 would come before 2063 here and 2073 before
    // 2083 below.
    EXPECT_EQ(top, (QList<int>{2063, 1030}));
    EXPECT_EQ(garden, (QList<int>{2083, 2073}));
    ASSERT_TRUE(service->GetCategory(2073).has_value());
    EXPECT_EQ(service->GetCategory(2073)->QueryText, QStringLiteral("@category=2073"));
    EXPECT_FALSE(service->GetCategory(4242).has_value());

    // Answers are copies: what a screen changes stays with that screen.
    auto changed = *service->GetCategory(1030);
    changed.Info3 = QStringLiteral("other.png");
    EXPECT_EQ(service->GetCategory(1030)->Info3, QStringLiteral("category-1030.png"));
}

TEST_F(CategoryServiceTest, TheCachedTreeServesForADayAndIsThenFetchedAgain) {
    // The temporary service is gone after this statement, so the database file alone carries the
    // tree to the next one.
    RunSync(Service()->LoadAsync());
    // Drops Seeds (2073) from what the source will answer. From here on, finding 2073 means the
    // tree came from the cache, and missing it means it was fetched.
    source->Items.removeLast();

    auto nextRun = Service();
    RunSync(nextRun->LoadAsync());
    EXPECT_EQ(source->Fetches, 1) << "a fresh cached copy is used as it is";
    EXPECT_TRUE(nextRun->GetCategory(2073).has_value());

    clock->Advance(std::chrono::hours(25));
    // Another new service, because the age is tested on the cached copy and not on a tree already
    // in memory.
    auto dayAfter = Service();
    RunSync(dayAfter->LoadAsync());
    EXPECT_EQ(source->Fetches, 2);
    EXPECT_FALSE(dayAfter->GetCategory(2073).has_value());
}

TEST_F(CategoryServiceTest, AFailedFirstFetchLeavesNothingLoaded) {
    // With an empty database there is no older copy to fall back on, so the source's own exception
    // reaches the caller.
    source->Failure = std::make_exception_ptr(std::runtime_error("offline"));
    auto service = Service();
    EXPECT_THROW(RunSync(service->LoadAsync()), std::runtime_error);
    EXPECT_FALSE(service->IsLoaded());
    EXPECT_TRUE(service->GetChildren(0).isEmpty());

    source->Failure = nullptr;
    // The same service object is used again: a failed load must not block a later one.
    RunSync(service->LoadAsync());
    EXPECT_TRUE(service->IsLoaded());
}

}  // namespace
