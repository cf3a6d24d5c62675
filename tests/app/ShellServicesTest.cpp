/*
 * Tests three shell helpers: the service that remembers the current shopping list and adds
 * products to it, the look-up of cached items by number, and the calls made on platform objects by
 * name. The list service runs over in-memory preferences and recording doubles, so a test can read
 * which list got a product and which event was logged. The look-up reads a fake cache whose
 * content the test sets directly. The platform calls act on a small QObject whose property and
 * method are reached through Qt's meta-object system.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QMap>
#include <memory>

#include "app/shell/CurrentListService.h"
#include "app/shell/ItemLookup.h"
#include "app/shell/PlatformCalls.h"
#include "app/shell/StringResources.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/MemoryPreferences.h"
#include "tests/support/RecordingLogService.h"
#include "tests/support/RecordingProductListService.h"
#include "tests/support/RunSync.h"
#include "toolkit/NotImplementedError.h"

using namespace brevinkart;

namespace {

using MemoryPreferences = testsupport::MemoryPreferences;
using RecordingLists = testsupport::RecordingProductListService;

// The service is declared last because its initializer uses the lists and the log above it. It
// gets the preferences through a function that reads the member when called.
class CurrentListServiceTest : public testsupport::EnglishTexts {
protected:
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<RecordingLists> lists = std::make_shared<RecordingLists>();
    std::shared_ptr<testsupport::RecordingLogService> log = std::make_shared<testsupport::RecordingLogService>();
    CurrentListService service{lists, log, [this] { return preferences; }};
};

}  // namespace

TEST_F(CurrentListServiceTest, TheNameIsStoredAndFallsBackToTheDefault) {
    EXPECT_EQ(service.GetCurrentListName(), QStringLiteral("My shopping list"));
    service.SetCurrentListName(QStringLiteral("Party"));
    EXPECT_EQ(service.GetCurrentListName(), QStringLiteral("Party"));
    service.SetCurrentListName(QStringLiteral("Garden"));
    EXPECT_EQ(service.GetCurrentListName(), QStringLiteral("Garden"));
    service.ResetCurrentListName();
    EXPECT_EQ(service.GetCurrentListName(), QStringLiteral("My shopping list"));

    // Something else wrote a number under the key: not a list name.
    preferences->Values.insert(CurrentListService::CurrentListKey, 12);
    // The value 12 is present but is not a string, so the service gives the default name instead
    // of the text "12".
    EXPECT_EQ(service.GetCurrentListName(), QStringLiteral("My shopping list"));
    // The number is still stored, so this reads the default again. It follows the culture at the
    // time of the call and is not fixed when the service is built.
    StringResources::SetCulture(QLocale(QStringLiteral("sv_SE")));
    EXPECT_EQ(service.GetCurrentListName(), QStringLiteral("Min inköpslista"));
}

TEST_F(CurrentListServiceTest, AddingAProductGoesToTheCurrentListAndIsTracked) {
    service.SetCurrentListName(QStringLiteral("Party"));
    auto product = std::make_shared<Product>();
    // This is 2^53 + 1, which a double cannot hold. If the id passed through one on its way to the
    // label, the last digit would change from 3 to 2.
    product->Id = 9007199254740993;
    testsupport::RunSync(service.AddProductAsync(product));

    ASSERT_EQ(lists->calls.size(), 1);
    EXPECT_EQ(lists->calls[0].listName, QStringLiteral("Party"));
    EXPECT_EQ(lists->calls[0].entry->Product, product);
    // The entry carries no quantity at all, which is different from a quantity of zero or one.
    EXPECT_FALSE(lists->calls[0].entry->Quantity.has_value());
    ASSERT_EQ(log->Events.size(), 1);
    EXPECT_EQ(log->Events[0].Category, AnalyticsEventCategory::List);
    EXPECT_EQ(log->Events[0].Action, CurrentListService::AddToListActionText);
    EXPECT_EQ(log->Events[0].Label, QStringLiteral("9007199254740993"));
    EXPECT_FALSE(log->Events[0].Value.has_value());

    // With the fake failing, the error must reach the caller, and the event count stays at one
    // because tracking comes after a successful add.
    lists->fail = true;
    EXPECT_THROW(testsupport::RunSync(service.AddProductAsync(product)), std::runtime_error);
    EXPECT_EQ(log->Events.size(), 1) << "a failed add is not tracked";
    // The fake is still set to fail, so getting invalid_argument shows that the null check comes
    // before the list is called.
    EXPECT_THROW(testsupport::RunSync(service.AddProductAsync(nullptr)), std::invalid_argument);
}

namespace {

// Stands in for the cache: no value means nothing has been loaded, and loading only notes its
// force flag without filling the items. FindById finds nothing, so a look-up that succeeds must
// have gone through Items.
class FakeCachedList : public ICachedListServiceA {
public:
    std::optional<QList<std::shared_ptr<DataRecord04>>> items;
    QList<bool> loads;
    std::optional<QList<std::shared_ptr<DataRecord04>>> Items() const override { return items; }
    QCoro::Task<void> LoadAsync(bool force) override {
        loads.append(force);
        co_return;
    }
    void ClearCache() override { items.reset(); }
    std::shared_ptr<DataRecord04> FindById(int) const override { return nullptr; }
    bool SaveCache() override { return false; }
};

std::shared_ptr<DataRecord04> Item(int id, const char* name) {
    auto item = std::make_shared<DataRecord04>();
    item->Id = id;
    item->Info1 = QString::fromLatin1(name);
    return item;
}

}  // namespace

TEST(ItemLookup, FindsTheFirstItemWithTheNumber) {
    auto list = std::make_shared<FakeCachedList>();
    ItemLookup lookup(list);
    // Before a load there is no list to search. FindByNumber gives null, and GetAll passes on the
    // missing value, not an empty list.
    EXPECT_EQ(lookup.FindByNumber(1), nullptr);
    EXPECT_FALSE(lookup.GetAll().has_value());

    // The null entry lies before the match, so the search has to step over it. Number 2 occurs
    // twice, and the earlier entry, "second", wins.
    list->items = QList<std::shared_ptr<DataRecord04>>{Item(1, "first"), nullptr, Item(2, "second"), Item(2, "later")};
    EXPECT_EQ(lookup.FindByNumber(2)->Info1, QStringLiteral("second"));
    EXPECT_EQ(lookup.FindByNumber(3), nullptr);
    // GetAll hands the list on unfiltered: the null and the duplicate both count towards the four.
    EXPECT_EQ(lookup.GetAll()->size(), 4);

    testsupport::RunSync(lookup.Refresh(true));
    EXPECT_EQ(list->loads, QList<bool>{true});
}

namespace {

// Q_OBJECT is what makes the property and the method reachable by name. As the class is defined in
// a source file, the generated moc file has to be included at the end.
class Target : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible MEMBER visible)

public:
    bool visible = false;
    int pokes = 0;
    Q_INVOKABLE void Poke() { ++pokes; }
};

}  // namespace

TEST(PlatformCalls, WrapCallsOnPlatformObjects) {
    Target target;
    PlatformCalls::Show(&target);
    EXPECT_TRUE(target.visible);
    PlatformCalls::Hide(&target);
    EXPECT_FALSE(target.visible);
    // A null object is accepted and ignored, so callers need no check of their own.
    PlatformCalls::Show(nullptr);

    // A missing method is reported in two ways: Invoke returns false, while RunAsync throws. The
    // count of two is one poke from each successful call.
    EXPECT_TRUE(PlatformCalls::Invoke(&target, "Poke"));
    EXPECT_FALSE(PlatformCalls::Invoke(&target, "Missing"));
    testsupport::RunSync(PlatformCalls::RunAsync(&target, "Poke"));
    EXPECT_EQ(target.pokes, 2);
    EXPECT_THROW(testsupport::RunSync(PlatformCalls::RunAsync(&target, "Missing")), std::invalid_argument);
    EXPECT_THROW(testsupport::RunSync(PlatformCalls::NotSupportedAsync()), toolkit::NotImplementedError);
}

#include "ShellServicesTest.moc"
