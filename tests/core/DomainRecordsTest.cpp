/*
 * Checks the rules that the plain records and value types keep: their starting values, which input
 * a setter refuses, and how an entry is picked from a list. The records are built in memory and
 * examined directly, with no database or network. Lookups that find nothing are expected to return
 * a null pointer, while a refused number raises an exception and leaves the record as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/entities/DataRecord07.h"
#include "core/entities/DataRecord38.h"
#include "core/entities/FlagValue.h"
#include "core/entities/NumberValue.h"
#include "core/entities/PriceRules.h"
#include "core/entities/SearchRequest.h"
#include "core/entities/Store.h"
#include "core/entities/TextValue.h"
#include "core/services/StoreListCache.h"
#include "core/services/TimestampedList.h"
#include "tests/support/ProductPrices.h"

using namespace brevinkart;
using testsupport::MakePrice;

TEST(SearchRequestTest, NewRequestCarriesTheSearchDefaults) {
    SearchRequest request;
    EXPECT_EQ(request.PageIndex, 0);
    EXPECT_EQ(request.PageSize, 30);
    EXPECT_EQ(request.LoadMoreThreshold, 20);
    EXPECT_EQ(request.StoreId, -1);
    EXPECT_EQ(request.CategoryId, 0);
    EXPECT_EQ(request.SearchType, 0);
    EXPECT_FALSE(request.IsCategoryRoot);
    EXPECT_TRUE(request.IncludeAll);
    EXPECT_EQ(request.MaxPrice, 0.0);
    EXPECT_EQ(request.MinPrice, 0.0);
    // Query starts empty but not null, while Title starts null. Qt compares a null and an empty
    // QString as equal, so only isNull() can tell the two states apart.
    EXPECT_FALSE(request.Query.isNull());
    EXPECT_TRUE(request.Query.isEmpty());
    EXPECT_TRUE(request.Title.isNull());
    EXPECT_TRUE(request.Filters.isEmpty());
}

// List order decides, not a ranking of the types: {14, 3} gives the 14 because it comes first, and
// {13, 7} gives index 1 because 13 is not a display type.
TEST(PriceRulesTest, DisplayPriceIsTheFirstOfTypes3_7_12_14) {
    struct Case {
        QList<int> types;
        int expectedIndex;  // -1: no display price
    };
    const Case cases[] = {
        {{13, 7}, 1}, {{3}, 0}, {{100, 12, 14}, 1}, {{14, 3}, 0}, {{1, 13, 100}, -1}, {{}, -1},
    };
    for (const Case& c : cases) {
        QList<std::shared_ptr<ProductPrice>> prices;
        for (int i = 0; i < c.types.size(); ++i) {
            // The last argument is false, as for the entry that FirstActivePrice skips further
            // down, so a display price is found whatever that flag says.
            prices.append(MakePrice(c.types[i], 10.0 + i, 1, false));
        }
        const auto chosen = PriceRules::FirstDisplayPrice(prices);
        if (c.expectedIndex < 0) {
            EXPECT_EQ(chosen, nullptr) << c.types.size();
        } else {
            // Compares pointers, so the very object from the list must come back, not an equal
            // copy.
            EXPECT_EQ(chosen, prices[c.expectedIndex]);
        }
    }
}

// Test A depends on type 13 alone and holds even with the flag false. Test B needs type 100 and
// also fails when the flag is false.
TEST(PriceRulesTest, SpecialPriceTestsAndOfferTypes) {
    EXPECT_TRUE(PriceRules::IsSpecialPriceA(*MakePrice(13, 1, 1, false)));
    EXPECT_TRUE(PriceRules::IsSpecialPriceA(*MakePrice(13, 1)));
    EXPECT_FALSE(PriceRules::IsSpecialPriceA(*MakePrice(100, 1)));

    EXPECT_FALSE(PriceRules::IsSpecialPriceB(*MakePrice(100, 1, 1, false)));
    EXPECT_TRUE(PriceRules::IsSpecialPriceB(*MakePrice(100, 1)));
    EXPECT_FALSE(PriceRules::IsSpecialPriceB(*MakePrice(13, 1)));

    for (int type : {12, 14}) {
        EXPECT_TRUE(PriceRules::IsOfferPriceType(type)) << type;
    }
    for (int type : {3, 7, 13, 100}) {
        EXPECT_FALSE(PriceRules::IsOfferPriceType(type)) << type;
    }
}

TEST(PriceRulesTest, FirstActivePriceSkipsInactiveAndMissingEntries) {
    // The null entry comes first, so the search has to step over it before it reads a flag.
    QList<std::shared_ptr<ProductPrice>> prices{nullptr, MakePrice(3, 5, 1, false), MakePrice(7, 6)};
    EXPECT_EQ(PriceRules::FirstActivePrice(prices), prices[2]);
    EXPECT_EQ(PriceRules::FirstActivePrice({}), nullptr);
}

// The kinds are 0, 1 and 3. The gap at 2 is deliberate in these tests: CreateForKind(2) is
// expected to give null.
TEST(TypedValueTest, ConstructorsFixKindAndDefaults) {
    NumberValue number;
    EXPECT_EQ(number.ValueKind, 0);
    EXPECT_EQ(number.Value, -1);
    TextValue text;
    EXPECT_EQ(text.ValueKind, 1);
    EXPECT_TRUE(text.Value.isNull());
    FlagValue flag;
    EXPECT_EQ(flag.ValueKind, 3);
    EXPECT_FALSE(flag.Value);
    EXPECT_NE(number.TypeName, text.TypeName);
    EXPECT_NE(text.TypeName, flag.TypeName);
}

TEST(TypedValueTest, CreateForKindAndTypeNameGiveTheConcreteType) {
    for (const auto& value : {std::shared_ptr<TypedValueBase>(std::make_shared<NumberValue>()),
                              std::shared_ptr<TypedValueBase>(std::make_shared<TextValue>()),
                              std::shared_ptr<TypedValueBase>(std::make_shared<FlagValue>())}) {
        const auto byKind = TypedValueBase::CreateForKind(value->ValueKind);
        ASSERT_NE(byKind, nullptr);
        // The factories return base pointers, so comparing meta objects is what shows that the
        // concrete type was created.
        EXPECT_EQ(byKind->MetaObject(), value->MetaObject());
        const auto byName = TypedValueBase::CreateForTypeName(value->TypeName);
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(byName->MetaObject(), value->MetaObject());
    }
    EXPECT_EQ(TypedValueBase::CreateForKind(2), nullptr);
    EXPECT_EQ(TypedValueBase::CreateForTypeName(QStringLiteral("Other")), nullptr);
}

TEST(DataRecord07Test, Number1AcceptsOnly1To4AndKeepsItsValueOtherwise) {
    // One record serves both loops: the last accepted value, 4, must survive each refused one.
    DataRecord07 record;
    for (int value : {1, 2, 3, 4}) {
        record.SetNumber1(value);
        EXPECT_EQ(record.GetNumber1(), value);
    }
    for (int value : {0, 5, -1}) {
        EXPECT_THROW(record.SetNumber1(value), std::out_of_range) << value;
        EXPECT_EQ(record.GetNumber1(), 4);
    }
}

TEST(DataRecord38Test, ComputedTextFlagsTreatNullAsEmpty) {
    DataRecord38 record;
    EXPECT_FALSE(record.HasText3Or4());
    // Both texts are now empty without being null, which must count as no text just like the null
    // state before.
    record.Text3 = QStringLiteral("");
    record.Text4 = QStringLiteral("");
    EXPECT_FALSE(record.HasText3Or4());
    record.Text3 = QString();
    record.Text4 = QStringLiteral("x");
    EXPECT_TRUE(record.HasText3Or4());
    EXPECT_FALSE(record.HasText3());
    EXPECT_TRUE(record.HasText4());
    EXPECT_FALSE(record.HasText1());

    // The setter trims the outer spaces, so the getter never sees the padded form. Text3 and Text4
    // are plain fields and are assigned as they are.
    record.SetText2(QStringLiteral("  padded  "));
    EXPECT_EQ(record.GetText2(), QStringLiteral("padded"));

    record.Date = QDateTime(QDate(2026, 3, 9), QTime(0, 0));
    EXPECT_EQ(record.DateText(), QStringLiteral("09.03.2026"));
}

TEST(StoreTest, WeeklyHoursAreFoundByWeekdayAndShortListsGiveNone) {
    Store store;
    for (int day = 1; day <= 7; ++day) {
        auto hours = std::make_shared<WeeklyOpeningHours>();
        hours->Hours = QStringLiteral("day %1").arg(day);
        store.WeeklyHours.append(hours);
    }
    // Weekday n is found at index n - 1, so 1 reads the first entry and 7 the last; 0 and 8 fall
    // outside the week and give null.
    EXPECT_EQ(store.WeeklyHoursFor(1)->Hours, QStringLiteral("day 1"));
    EXPECT_EQ(store.WeeklyHoursFor(7)->Hours, QStringLiteral("day 7"));
    EXPECT_EQ(store.WeeklyHoursFor(0), nullptr);
    EXPECT_EQ(store.WeeklyHoursFor(8), nullptr);

    store.WeeklyHours.resize(3);  // the service sent only Monday to Wednesday
    // With three entries, day 3 maps to index 2 and still exists, while day 7 would need index 6.
    // The lookup must check the list's length as well as the weekday's range.
    EXPECT_NE(store.WeeklyHoursFor(3), nullptr);
    EXPECT_EQ(store.WeeklyHoursFor(7), nullptr);
    store.WeeklyHours.clear();
    EXPECT_EQ(store.WeeklyHoursFor(1), nullptr);
}

// Special hours are found by wall-clock date and time, as the opening-hours
// service shows them, not by instant: a date read in another zone is the same
// day, and the same instant written as another day is not.
TEST(StoreTest, SpecialHoursMatchTheWallClockDateAndTime) {
    Store store;
    const QDate eve(2026, 12, 24);
    // The offset is given in seconds: 3600 is one hour ahead of UTC.
    const QDateTime midnight(eve, QTime(0, 0), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(store.SpecialHoursFor(midnight), nullptr);  // no special hours at all

    auto special = std::make_shared<SpecialOpeningHours>();
    special->Date = midnight;
    special->IsClosed = true;
    // The null entry ahead of the match makes the lookup pass over missing entries instead of
    // reading through them.
    store.SpecialHours = {nullptr, special};
    EXPECT_EQ(store.SpecialHoursFor(midnight), special);
    EXPECT_EQ(store.SpecialHoursFor(QDateTime(eve, QTime(0, 0), Qt::UTC)), special);
    EXPECT_EQ(store.SpecialHoursFor(QDateTime(eve, QTime(0, 0))), special);
    EXPECT_EQ(store.SpecialHoursFor(midnight.toUTC()), nullptr);  // 23 December 23:00
    // The date is the same but the clock shows 01:00, so the time of day has to match too.
    EXPECT_EQ(store.SpecialHoursFor(midnight.addSecs(3600)), nullptr);
}

TEST(ContainersTest, NewContainersStartAtTheEarliestTimeAndTheZeroPosition) {
    TimestampedList list;
    StoreListCache stores;
    // A new container holds a real date, 1 January of year 1, rather than an invalid QDateTime.
    EXPECT_EQ(list.Timestamp.date(), QDate(1, 1, 1));
    EXPECT_EQ(stores.Timestamp, list.Timestamp);
    EXPECT_EQ(stores.Position, GeoCoordinate{});
    EXPECT_EQ(stores.Position.Latitude, 0.0);
}
