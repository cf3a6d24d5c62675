/*
 * Checks small helpers that do not depend on each other: colour, distance, angle, text and list
 * functions, a look-up table of six rows, two exception types and a wrapper that begins work on
 * its target when it is built. The tests share no state, and the random positions in one of them
 * are the only input that changes from run to run.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QRandomGenerator>
#include <cmath>
#include <stdexcept>

#include "core/entities/Product.h"
#include "core/entities/Store.h"
#include "core/services/CommonExtensions.h"
#include "core/services/GuardedWrapper.h"
#include "core/services/LookupException.h"
#include "core/services/ServiceException.h"
#include "core/services/SixRowLookup.h"

using namespace brevinkart;

TEST(CommonExtensionsTest, ColorToHexWritesRedGreenBlueWithoutAlpha) {
    EXPECT_EQ(CommonExtensions::ColorToHex(QColor::fromRgbF(1, 1, 1)), QStringLiteral("FFFFFF"));
    EXPECT_EQ(CommonExtensions::ColorToHex(QColor::fromRgbF(1, 0, 0)), QStringLiteral("FF0000"));
    // The half-transparent blue gives the same six digits as an opaque one would.
    EXPECT_EQ(CommonExtensions::ColorToHex(QColor::fromRgbF(0, 0, 1, 0.5)), QStringLiteral("0000FF"));
    // 0.5 x 255 = 127.5, truncated, not rounded.
    EXPECT_EQ(CommonExtensions::ColorToHex(QColor::fromRgbF(0.5, 0, 0)), QStringLiteral("7F0000"));
}

// For equal positions the cosine is 1 in theory, but rounding can push it slightly above, where
// acos gives NaN. Many random positions are tried because only some of them round that way.
TEST(CommonExtensionsTest, DistanceBetweenEqualPositionsIsZeroNotNaN) {
    auto* random = QRandomGenerator::global();
    for (int i = 0; i < 10000; ++i) {
        const double latitude = random->bounded(180.0) - 90.0;
        const double longitude = random->bounded(360.0) - 180.0;
        const double distance = CommonExtensions::DistanceInKilometres(latitude, longitude, latitude, longitude);
        ASSERT_FALSE(std::isnan(distance)) << latitude << "," << longitude;
        // Not compared with zero exactly: near 1, acos turns a rounding error of about 1e-16 into
        // an angle of about 1e-8 radians, roughly a tenth of a metre on the ground.
        ASSERT_LT(distance, 0.001) << latitude << "," << longitude;
    }
}

TEST(CommonExtensionsTest, DistanceFollowsTheLawOfCosines) {
    // 60 x 1.1515 = 69.09, and 69.09 x 1.609344 = 111.19. The expected value is built from the
    // factors because the 1e-6 tolerance below is far tighter than the rounded figure.
    const double oneDegree = 60 * 1.1515 * 1.609344;  // about 111.19 km
    EXPECT_NEAR(CommonExtensions::DistanceInKilometres(59.0, 18.0, 60.0, 18.0), oneDegree, 1e-6);
    EXPECT_NEAR(oneDegree, 111.19, 0.01);
    // Along the equator a degree of longitude is as long as one of latitude; the order does not matter.
    EXPECT_NEAR(CommonExtensions::DistanceInKilometres(0, 10, 0, 11), oneDegree, 1e-6);
    EXPECT_NEAR(CommonExtensions::DistanceInKilometres(0, 11, 0, 10), oneDegree, 1e-6);
    // Antipodes: half the circumference, the other end of the clamp.
    EXPECT_NEAR(CommonExtensions::DistanceInKilometres(0, 0, 0, 180), 180 * oneDegree, 1e-6);
}

TEST(CommonExtensionsTest, AngleConversionsAreInverse) {
    EXPECT_DOUBLE_EQ(CommonExtensions::DegreesToRadians(180), M_PI);
    EXPECT_DOUBLE_EQ(CommonExtensions::RadiansToDegrees(M_PI / 2), 90.0);
    EXPECT_DOUBLE_EQ(CommonExtensions::RadiansToDegrees(CommonExtensions::DegreesToRadians(37.5)), 37.5);
}

// The limit counts the characters kept, and the suffix comes on top, so a shortened text can be
// longer than the limit: "abcdef" with 5 gives five characters plus the suffix. With limit 0 the
// suffix stands alone, but an empty text stays empty.
TEST(CommonExtensionsTest, TruncateShortensOnlyTextsLongerThanTheLimit) {
    const QString suffix = CommonExtensions::TruncationSuffix;
    struct Case {
        QString text;
        int limit;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("abcde"), 5, QStringLiteral("abcde")},
        {QStringLiteral("abcdef"), 5, QStringLiteral("abcde") + suffix},
        {QStringLiteral("abc"), 5, QStringLiteral("abc")},
        {QStringLiteral(""), 0, QStringLiteral("")},
        {QStringLiteral("a"), 0, suffix},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonExtensions::Truncate(c.text, c.limit), c.expected) << c.text.toStdString() << " " << c.limit;
    }
    // A null QString is refused although the empty one in the table is accepted. The two compare
    // equal in Qt, so the function has to ask for null explicitly.
    EXPECT_THROW(CommonExtensions::Truncate(QString(), 3), std::invalid_argument);
}

TEST(CommonExtensionsTest, SwapExchangesTwoElementsAndChecksIndexes) {
    QList<int> list{1, 2, 3};
    CommonExtensions::Swap(list, 0, 2);
    EXPECT_EQ(list, (QList<int>{3, 2, 1}));
    // Equal indexes do nothing, even outside the list.
    for (qsizetype same : {1, 3, -1}) {
        CommonExtensions::Swap(list, same, same);
        EXPECT_EQ(list, (QList<int>{3, 2, 1})) << same;
    }
    // 3 is one past the last index. Both indexes must be checked before an element moves, as the
    // unchanged list at the end shows.
    EXPECT_THROW(CommonExtensions::Swap(list, 0, 3), std::out_of_range);
    EXPECT_THROW(CommonExtensions::Swap(list, -1, 0), std::out_of_range);
    EXPECT_EQ(list, (QList<int>{3, 2, 1}));
}

TEST(SixRowLookupTest, FirstMatchWinsIgnoringCase) {
    const SixRowLookup lookup;
    const auto& rows = lookup.Rows();
    // An assertion that stops the test, since the lines below index the rows directly.
    ASSERT_EQ(rows.size(), 6);
    // The table's two shared texts: row 4 repeats row 3's first text and row 1's second text.
    EXPECT_EQ(rows[3].First, rows[2].First);
    EXPECT_EQ(rows[3].Second, rows[0].Second);

    // Rows 3 and 4 both match this text, and the earlier one is returned. Row 4 can be reached
    // only with both of its texts.
    EXPECT_EQ(lookup.FindByFirst(rows[2].First), rows[2]);
    EXPECT_EQ(lookup.FindByFirst(rows[2].First.toLower()), rows[2]);
    // Row 1 has the same second text and row 3 the same first text, but both must match in one
    // row, which leaves row 4.
    EXPECT_EQ(lookup.FindBySecondAndFirst(rows[0].Second, rows[2].First), rows[3]);
    EXPECT_EQ(lookup.FindBySecondAndFirst(rows[0].Second.toUpper(), rows[0].First), rows[0]);
    EXPECT_FALSE(lookup.FindByFirst(QStringLiteral("nowhere")).has_value());
    // A null text finds nothing and does not throw.
    EXPECT_FALSE(lookup.FindByFirst(QString()).has_value());
    EXPECT_FALSE(lookup.FindBySecondAndFirst(QString(), rows[0].First).has_value());
}

TEST(CoreFailuresTest, ServiceExceptionNamesItsTypesByTheirShortNames) {
    // The three types cover a name without a namespace, one with a namespace, and a template. Only
    // the qualifier in front of the outer name is dropped, so the template keeps brevinkart::
    // inside its brackets.
    const ServiceException error(
        QMetaType::fromType<Store>(),
        {QMetaType::fromType<int>(), QMetaType::fromType<Product>(), QMetaType::fromType<std::shared_ptr<Store>>()});
    EXPECT_EQ(QString::fromStdString(error.what()), ServiceException::MessageFormat().arg(QStringLiteral("Store")));
    EXPECT_EQ(error.ServiceType(), QMetaType::fromType<Store>());
    EXPECT_EQ(error.Types().size(), 3);
    EXPECT_EQ(error.TypeNames(), (QStringList{QStringLiteral("int"), QStringLiteral("Product"),
                                              QStringLiteral("shared_ptr<brevinkart::Store>")}));

    // The message takes the key first and the type second, which is the reverse of the
    // constructor's order.
    const LookupException lookup(QMetaType::fromType<int>(), 42);
    EXPECT_EQ(QString::fromStdString(lookup.what()),
              LookupException::MessageFormat().arg(QStringLiteral("42"), QStringLiteral("int")));
}

namespace {
// Counts the calls it gets. End returns the new count, so a result of 1 from the wrapper shows
// both that End ran once and that its return value is passed on.
struct CountingTarget {
    int begun = 0;
    int ended = 0;
    void Begin() { ++begun; }
    int End() { return ++ended; }
};
}  // namespace

TEST(CoreFailuresTest, GuardedWrapperRefusesNullAndBeginsAtOnce) {
    EXPECT_THROW(GuardedWrapper<CountingTarget>(nullptr), std::invalid_argument);
    // The test keeps its own pointer to the target, to read the counters past the wrapper.
    auto target = std::make_shared<CountingTarget>();
    GuardedWrapper<CountingTarget> wrapper(target);
    EXPECT_EQ(target->begun, 1);
    EXPECT_EQ(wrapper.Finish(), 1);
}
