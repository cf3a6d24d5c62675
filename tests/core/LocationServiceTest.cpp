/*
 * Checks what LocationService reports once a position, a region or a geolocator has been given to
 * it. Position changes are watched through a subscribed handler; region results are read back
 * after SetRegion, which takes a culture made from a name such as sv-SE. Each test builds its own
 * service, so no region or position carries over from one test to the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/services/LocationService.h"
#include "tests/support/FakeGeolocator.h"
#include "toolkit/text/Culture.h"

namespace {

using brevinkart::GeoCoordinate;
using brevinkart::LocationService;

TEST(LocationServiceTest, EverySetPositionRaisesOnceEvenForTheSamePosition) {
    LocationService service;
    EXPECT_EQ(service.Position(), GeoCoordinate{});

    int raised = 0;
    LocationService* sender = nullptr;
    service.PositionChanged().Subscribe([&](LocationService* s, const auto&) {
        ++raised;
        sender = s;
    });
    const GeoCoordinate home{59.33, 18.06};
    // The setter does not compare with the stored position: two calls with equal coordinates give
    // two events, so handlers must cope with an unchanged value.
    service.SetPosition(home);
    service.SetPosition(home);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(sender, &service);
    EXPECT_EQ(service.Position(), home);
}

TEST(LocationServiceTest, RegionTextsFollowTheRegionCode) {
    struct Case {
        const char* Region;  // nullptr: no region set
        const char* TextA;
        const char* TextB;
    };
    // The two texts are chosen separately: sv-FI shares TextA with sv-SE but TextB with fi-FI, so
    // neither can be derived from the other or from the language alone.
    const Case cases[] = {
        {"sv-SE", "SE", "+46 771 100 100"},
        {"sv-FI", "SE", "+358 20 100 100"},
        {"da-DK", "DK", "+45 70 100 100"},
        {"en-GB", "GB", "+44 20 7946 0100"},
        {"fi-FI", "FI", "+358 20 100 100"},
        {"is-IS", "IS", "+354 510 1000"},
        // Any other region, and none at all, reads as the first region.
        {"nb-NO", "SE", "+46 771 100 100"},
        {"de-DE", "SE", "+46 771 100 100"},
        {nullptr, "SE", "+46 771 100 100"},
    };
    for (const Case& c : cases) {
        LocationService service;
        // A null Region skips the call, which leaves the service in its initial state without a
        // region.
        if (c.Region) service.SetRegion(toolkit::CultureFromName(QString::fromLatin1(c.Region)));
        EXPECT_EQ(service.RegionTextA(), QString::fromLatin1(c.TextA)) << (c.Region ? c.Region : "none");
        EXPECT_EQ(service.RegionTextB(), QString::fromLatin1(c.TextB)) << (c.Region ? c.Region : "none");
    }
}

TEST(LocationServiceTest, DefaultRegionTextNeedsARegionButNotAParticularOne) {
    LocationService service;
    // Unlike RegionTextA and RegionTextB, which fall back to the first region, this text throws
    // while no region is set.
    EXPECT_THROW(service.DefaultRegionText(), std::invalid_argument);
    service.SetRegion(toolkit::CultureFromName(QStringLiteral("da-DK")));
    const QString danish = service.DefaultRegionText();
    service.SetRegion(toolkit::CultureFromName(QStringLiteral("de-DE")));
    EXPECT_EQ(service.DefaultRegionText(), danish);
    EXPECT_FALSE(danish.isEmpty());
}

TEST(LocationServiceTest, NumberFormatIsTheRegionsCulture) {
    LocationService service;
    service.SetRegion(toolkit::CultureFromName(QStringLiteral("sv-SE")));
    // The decimal separator shows which culture is in use: a comma for sv-SE, a point for en-GB.
    EXPECT_EQ(service.NumberFormat().toString(2.5, 'f', 2), QStringLiteral("2,50"));
    service.SetRegion(toolkit::CultureFromName(QStringLiteral("en-GB")));
    EXPECT_EQ(service.NumberFormat().toString(2.5, 'f', 2), QStringLiteral("2.50"));
}

TEST(LocationServiceTest, DismissingTheRegionChoiceClosesIt) {
    LocationService service;
    service.SetRegion(toolkit::CultureFromName(QStringLiteral("sv-SE")));
    EXPECT_TRUE(service.CanChooseRegion());
    service.SetRegionFlag(false);
    EXPECT_FALSE(service.CanChooseRegion());
}

TEST(LocationServiceTest, GeolocationReadingsComeFromTheDevice) {
    // Available means that a geolocator was supplied; enabled is what that geolocator itself says,
    // so a disabled device still counts as available.
    EXPECT_FALSE(LocationService().IsGeolocationAvailable());
    auto geolocator = std::make_shared<testsupport::FakeGeolocator>();
    geolocator->Enabled = false;
    LocationService service(geolocator);
    EXPECT_TRUE(service.IsGeolocationAvailable());
    EXPECT_FALSE(service.IsGeolocationEnabled());
}

}  // namespace
