/*
 * Checks how opening hours are read from text, chosen for a date and listed for coming days, and
 * when store distances are worked out again. The static functions are tested directly on hand-made
 * stores, while the instance methods run on a fake store list, a location service and a clock
 * fixed at Christmas Eve. Each weekday opens at a different hour, so an opening time alone shows
 * which weekly entry was used.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <memory>

#include "app/shell/OpeningHoursService.h"
#include "core/services/CommonExtensions.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeStoreListService.h"

using namespace brevinkart;

namespace {

using FakeStoreList = testsupport::FakeStoreListService;

const QDate kChristmasEve(2026, 12, 24);  // a Thursday

// Midnight in local time, the form in which the tests pass a day and date a special entry that
// should match it.
QDateTime Day(const QDate& date) { return QDateTime(date, QTime(0, 0)); }

// Weekly hours whose opening hour tells the weekday: Monday opens at 1:00 ... Sunday at 7:00.
std::shared_ptr<Store> MakeStore(int id, std::optional<GeoCoordinate> position = std::nullopt) {
    auto store = std::make_shared<Store>();
    store->Id = id;
    for (int day = 1; day <= 7; ++day) {
        auto weekly = std::make_shared<WeeklyOpeningHours>();
        // Day 3 becomes "03:00-20:00". The leading zero is fixed text, which works because the day
        // is a single digit.
        weekly->Hours = QStringLiteral("0%1:00-20:00").arg(day);
        // Sunday is closed but still has hours, so a test can see that the flag and the times are
        // carried independently.
        weekly->IsClosed = day == 7;
        store->WeeklyHours.append(weekly);
    }
    if (position) store->Position = std::make_shared<GeoCoordinate>(*position);
    return store;
}

class OpeningHoursServiceTest : public ::testing::Test {
protected:
    OpeningHoursServiceTest()
        : storeList(std::make_shared<FakeStoreList>()),
          location(std::make_shared<LocationService>()),
          clock(std::make_shared<testsupport::FakeClock>()),
          service(storeList, location, clock) {
        // The clock is set after the service was constructed, so the service has to read it on
        // each request. A time in mid-afternoon also shows that results are built from the date
        // and not from the present moment.
        clock->Set(QDateTime(kChristmasEve, QTime(15, 30)));
    }

    // These three come before the service because its constructor receives them, and members are
    // initialised in declaration order.
    std::shared_ptr<FakeStoreList> storeList;
    std::shared_ptr<LocationService> location;
    std::shared_ptr<testsupport::FakeClock> clock;
    OpeningHoursService service;
};

}  // namespace

TEST(ParseOpeningHours, ReadsTimesOnTheDateAndLeavesWhatItCannotReadUnset) {
    const QDateTime date = Day(kChristmasEve);
    const QDateTime unset;
    // The day offset is for a closing time of 24:00, which is midnight at the start of the next
    // date: at(0, 0, 1).
    auto at = [](int hour, int minute, int dayOffset = 0) {
        return QDateTime(kChristmasEve.addDays(dayOffset), QTime(hour, minute));
    };
    struct Case {
        QString hours;
        QDateTime opens;
        QDateTime closes;
    };
    // A missing, incomplete or out-of-range closing time costs only the closing: "10:00-20:75"
    // still opens at 10:00. Letters in either time, an unusable opening or an extra colon group
    // leave both unset, so "25:00-20:00" gives no closing although 20:00 is readable. The hour 24
    // is accepted just for closing, and just with zero minutes.
    const Case cases[] = {
        {QStringLiteral("10:00-20:00"), at(10, 0), at(20, 0)},
        {QStringLiteral(" 9:30 - 18:05 "), at(9, 30), at(18, 5)},
        {QStringLiteral("10:00-24:00"), at(10, 0), at(0, 0, 1)},  // closes at the end of the day
        {QStringLiteral("00:00-24:00"), at(0, 0), at(0, 0, 1)},
        {QStringLiteral("10-20"), unset, unset},
        {QStringLiteral(""), unset, unset},
        {QString(), unset, unset},
        {QStringLiteral("garbage"), unset, unset},
        {QStringLiteral("10:00"), at(10, 0), unset},
        {QStringLiteral("10:00-20"), at(10, 0), unset},
        {QStringLiteral("ab:00-20:00"), unset, unset},
        {QStringLiteral("10:00-ab:cd"), unset, unset},
        {QStringLiteral("25:00-20:00"), unset, unset},
        {QStringLiteral("24:00-20:00"), unset, unset},
        {QStringLiteral("10:00-20:75"), at(10, 0), unset},
        {QStringLiteral("10:00-24:30"), at(10, 0), unset},
        {QStringLiteral("10:00:00-20:00"), unset, unset},
    };
    for (const Case& c : cases) {
        const DayOpeningHours day = OpeningHoursService::ParseOpeningHours(date, c.hours, false, QString());
        EXPECT_EQ(day.Opens, c.opens) << '"' << c.hours.toStdString() << '"';
        EXPECT_EQ(day.Closes, c.closes) << '"' << c.hours.toStdString() << '"';
    }
}

TEST(ParseOpeningHours, KeepsTheClosedFlagAndANoteThatIsNotBlank) {
    const QDateTime date = Day(kChristmasEve);
    // The flag survives even when the hours cannot be read.
    EXPECT_TRUE(OpeningHoursService::ParseOpeningHours(date, QStringLiteral("10-20"), true, QString()).IsClosed);
    // A note of spaces becomes null, just like no note, and other notes are trimmed at both ends.
    EXPECT_TRUE(OpeningHoursService::ParseOpeningHours(date, QString(), false, QStringLiteral("   ")).Note.isNull());
    EXPECT_TRUE(OpeningHoursService::ParseOpeningHours(date, QString(), false, QString()).Note.isNull());
    EXPECT_EQ(OpeningHoursService::ParseOpeningHours(date, QString(), false, QStringLiteral("  Christmas Eve ")).Note,
              QStringLiteral("Christmas Eve"));
}

TEST(GetOpeningHours, ASpecialEntryForTheExactDayWinsOverTheWeeklyOne) {
    auto store = MakeStore(1);
    auto exact = std::make_shared<SpecialOpeningHours>();
    exact->Date = Day(kChristmasEve);
    exact->Hours = QStringLiteral("10:00-14:00");
    exact->Note = QStringLiteral("Christmas Eve");
    auto morning = std::make_shared<SpecialOpeningHours>();
    morning->Date = QDateTime(kChristmasEve.addDays(1), QTime(8, 0));  // never matches a day
    morning->IsClosed = true;
    // The null entry comes first, so the search has to step over it to reach the others. The exact
    // match comes last, so stopping at the first entry would miss it.
    store->SpecialHours = {nullptr, morning, exact};

    const DayOpeningHours eve = OpeningHoursService::GetOpeningHours(*store, Day(kChristmasEve));
    EXPECT_EQ(eve.Closes, QDateTime(kChristmasEve, QTime(14, 0)));
    EXPECT_EQ(eve.Note, QStringLiteral("Christmas Eve"));

    const DayOpeningHours friday = OpeningHoursService::GetOpeningHours(*store, Day(kChristmasEve.addDays(1)));
    // Friday is the fifth weekly entry, hence 05:00. The special entry at 8:00 that day is marked
    // closed, so the open flag below confirms that it was passed over.
    EXPECT_EQ(friday.Opens.time(), QTime(5, 0));  // the weekly Friday entry
    EXPECT_FALSE(friday.IsClosed);
    EXPECT_TRUE(friday.Note.isNull());

    // The same day read in UTC is the same wall-clock day.
    EXPECT_EQ(OpeningHoursService::GetOpeningHours(*store, QDateTime(kChristmasEve, QTime(0, 0), Qt::UTC)).Note,
              QStringLiteral("Christmas Eve"));
}

TEST(GetOpeningHours, SundayIsTheSeventhWeeklyEntryAndAShortListGivesNoHours) {
    auto store = MakeStore(1);
    // Qt numbers Sunday as day 7, which is index 6 in the list and opens at 07:00. Monday, checked
    // below, is index 0, so the two together pin both ends of the week.
    const QDateTime sunday = Day(QDate(2026, 12, 27));
    const DayOpeningHours hours = OpeningHoursService::GetOpeningHours(*store, sunday);
    EXPECT_EQ(hours.Opens.time(), QTime(7, 0));
    EXPECT_TRUE(hours.IsClosed);
    EXPECT_EQ(OpeningHoursService::GetOpeningHours(*store, Day(QDate(2026, 12, 21))).Opens.time(), QTime(1, 0));

    // Index 6 no longer exists. The result has neither time and is not marked closed, so unknown
    // hours stay distinct from a closed day.
    store->WeeklyHours.resize(3);
    const DayOpeningHours none = OpeningHoursService::GetOpeningHours(*store, sunday);
    EXPECT_FALSE(none.HasOpens());
    EXPECT_FALSE(none.HasCloses());
    EXPECT_FALSE(none.IsClosed);
    // Here Monday's index is within the list but holds null, which has to give the same empty
    // result as an index past the end.
    store->WeeklyHours = {nullptr, nullptr};
    EXPECT_FALSE(OpeningHoursService::GetOpeningHours(*store, Day(QDate(2026, 12, 21))).HasOpens());
}

TEST_F(OpeningHoursServiceTest, DaysRunFromTodayAndUnknownStoresGiveNothing) {
    storeList->StoreList = QList<std::shared_ptr<Store>>{MakeStore(7)};

    const auto today = service.GetTodayOpeningHours(7);
    ASSERT_TRUE(today.has_value());
    EXPECT_EQ(today->Opens, QDateTime(kChristmasEve, QTime(4, 0)));  // Thursday

    const auto week = service.GetOpeningHoursForDays(7, 7);
    ASSERT_TRUE(week.has_value());
    ASSERT_EQ(week->size(), 7);
    // The weekly index wraps after Sunday while the date keeps counting: i = 3 is 27 December at
    // 07:00, and i = 4 is 28 December at 01:00.
    const int expectedOpeningHours[] = {4, 5, 6, 7, 1, 2, 3};  // Thursday to Wednesday
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(week->at(i).Opens, QDateTime(kChristmasEve.addDays(i), QTime(expectedOpeningHours[i], 0))) << i;
    }

    // An unknown store gives no value at all, which callers can tell apart from a known store
    // without hours.
    EXPECT_FALSE(service.GetTodayOpeningHours(8).has_value());
    EXPECT_FALSE(service.GetOpeningHoursForDays(8, 7).has_value());
    EXPECT_EQ(service.FindStore(8), nullptr);
}

TEST_F(OpeningHoursServiceTest, DistancesAreRecomputedOnlyWhenTheDeviceMoved) {
    // No list has been supplied yet, and that too is reported as no value, not as an empty list.
    EXPECT_FALSE(service.GetStores().has_value());

    auto near = MakeStore(1, GeoCoordinate{55.60, 13.00});
    auto unplaced = MakeStore(2);
    // A marker value: a store without a position must keep whatever distance it had.
    unplaced->Distance = 42;
    storeList->StoreList = QList<std::shared_ptr<Store>>{near, unplaced};
    location->SetPosition(GeoCoordinate{55.70, 13.19});

    const auto first = service.GetStores();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->at(0), near);  // the service's own records, not copies
    const double expected = CommonExtensions::DistanceInKilometres(55.70, 13.19, 55.60, 13.00);
    EXPECT_DOUBLE_EQ(near->Distance, expected);
    // The expected value comes from a shared helper, so a helper returning zero would satisfy the
    // comparison above. The latitudes differ by 0.10 degrees, about 11 km, so the true distance
    // must exceed 10.
    EXPECT_GT(near->Distance, 10);
    EXPECT_EQ(unplaced->Distance, 42);
    EXPECT_EQ(storeList->Position, location->Position());

    near->Distance = -1;  // a second read without moving leaves it alone
    service.GetStores();
    service.GetStoreSequence();
    EXPECT_EQ(near->Distance, -1);
    // Three reads since the device was placed, through two different methods, share one write of
    // the position.
    EXPECT_EQ(storeList->MapPositionWrites, 1);

    // Moves the device onto the first store. The marker -1 must now be replaced by nearly zero,
    // this time through the other reading method.
    location->SetPosition(GeoCoordinate{55.60, 13.00});
    ASSERT_TRUE(service.GetStoreSequence().has_value());
    EXPECT_NEAR(near->Distance, 0, 1e-3);  // the formula is exact to about a metre
    EXPECT_EQ(storeList->Position, location->Position());
}
