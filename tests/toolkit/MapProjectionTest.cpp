/*
 * Checks the map maths in three layers: projecting latitude and longitude onto a unit square,
 * building spans from a centre and a radius, and a viewport that combines these with a pixel size
 * and a zoom level. Expected values come from closed formulas, or from converting a point there
 * and back. Zoom is logarithmic: one level more doubles the scale, so halving or doubling a
 * distance shifts the expected zoom by exactly one. A viewport needs its size before FitSpan,
 * because the fit depends on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/ui/map/MapProjection.h"
#include "toolkit/ui/map/MapSpan.h"
#include "toolkit/ui/map/MapViewport.h"

namespace {

using toolkit::ui::Distance;
using toolkit::ui::MapSpan;
using toolkit::ui::MapViewport;
using toolkit::ui::Position;
namespace projection = toolkit::ui::MapProjection;

TEST(MapProjection, ProjectsKnownPointsOntoTheUnitSquare) {
    struct Case {
        Position position;
        QPointF world;
    };
    // x is (longitude + 180) / 360, so 90° E gives 270 / 360 = 0.75. y runs downwards, from 0 at
    // the northern limit to 1 at the southern one.
    const Case cases[] = {
        {{0, 0}, {0.5, 0.5}},
        {{0, -180}, {0.0, 0.5}},
        {{0, 90}, {0.75, 0.5}},
        {{projection::kMaxLatitude, 0}, {0.5, 0.0}},
        {{-projection::kMaxLatitude, 0}, {0.5, 1.0}},
        {{89.9, 0}, {0.5, 0.0}},  // beyond the limit: clamped, not infinite
        // y for 60° N: 0.5 - ln(tan(45° + 30°)) / 2π
        {{60, 0}, {0.5, 0.5 - std::log(std::tan(75.0 * M_PI / 180.0)) / (2 * M_PI)}},
    };
    for (const auto& c : cases) {
        const QPointF world = projection::ToWorld(c.position);
        EXPECT_NEAR(world.x(), c.world.x(), 1e-12) << c.position.Latitude << "," << c.position.Longitude;
        EXPECT_NEAR(world.y(), c.world.y(), 1e-9) << c.position.Latitude << "," << c.position.Longitude;
    }
}

TEST(MapProjection, RoundTripsAndWrapsLongitude) {
    for (const Position p : {Position{60.67385, 15.08993}, Position{-33.9, 151.2}, Position{0, 179.999}}) {
        const Position back = projection::FromWorld(projection::ToWorld(p));
        EXPECT_NEAR(back.Latitude, p.Latitude, 1e-9);
        EXPECT_NEAR(back.Longitude, p.Longitude, 1e-9);
    }
    // x is taken modulo one world width: 1.25 becomes 0.25, and 0.25 * 360 - 180 = -90. Likewise
    // -0.25 becomes 0.75, which is 90° E.
    EXPECT_NEAR(projection::FromWorld({1.25, 0.5}).Longitude, -90.0, 1e-9);
    EXPECT_NEAR(projection::FromWorld({-0.25, 0.5}).Longitude, 90.0, 1e-9);
}

TEST(MapSpan, RadiusWidensLongitudeTowardsThePoles) {
    const MapSpan equator = MapSpan::FromCenterAndRadius({0, 0}, Distance::FromKilometers(10));
    const MapSpan north = MapSpan::FromCenterAndRadius({60, 15}, Distance::FromKilometers(10));
    // A radius of 10 km spans 20 km, and at 111.32 km per degree that is about 0.1797°. The
    // tolerance is tight enough to tie the test to that constant.
    EXPECT_NEAR(equator.LatitudeDegrees(), 20.0 / 111.32, 1e-9);
    EXPECT_NEAR(equator.LongitudeDegrees(), equator.LatitudeDegrees(), 1e-9);
    EXPECT_NEAR(north.LatitudeDegrees(), equator.LatitudeDegrees(), 1e-9);
    EXPECT_NEAR(north.LongitudeDegrees(), 2.0 * north.LatitudeDegrees(), 1e-9);  // 1 / cos 60°
    // Turning the span back into a radius must undo the widening, or the doubled longitude at 60°
    // N would count as a larger distance.
    EXPECT_NEAR(north.Radius().Kilometers(), 10.0, 1e-9);
    EXPECT_NEAR(MapSpan::FromCenterAndRadius({0, 0}, Distance::FromMiles(1)).Radius().Kilometers(), 1.609344, 1e-9);
}

// Ground resolution at zoom z on the equator is 2πR / (256 · 2^z) metres per
// pixel, so 20 km across 256 pixels (a 10 km radius) wants
// z = log2(2πR / (256 · 78.125 m)) ≈ 10.968.
TEST(MapProjection, ZoomForRegionFitsTheRadiusIntoTheViewport) {
    // The viewport's 256 pixels cancel against the 256 pixels the world measures at zoom 0. What
    // remains is the equator's 40075 km divided by 20 km, about 2003.75, and its log2 is 10.968.
    const double equatorZoom = std::log2(2 * M_PI * 6378137.0 / (256.0 * (20000.0 / 256.0)));
    struct Case {
        const char* name;
        Position center;
        double radiusKm;
        QSizeF viewport;
        double zoom;
    };
    // The tighter side decides: 512 by 256 pixels would allow about 11.968 across but just 10.968
    // down. A viewport of zero size has no finite logarithm, so the least zoom is expected in its
    // place.
    const Case cases[] = {
        {"equator", {0, 0}, 10, {256, 256}, equatorZoom},
        // Mercator stretches by 1/cos(lat): twice as large at 60° N, one level less.
        {"60 north", {60, 15}, 10, {256, 256}, equatorZoom - 1.0},
        {"dateline", {0, 180}, 10, {256, 256}, equatorZoom},
        {"dateline west", {0, -180}, 10, {256, 256}, equatorZoom},
        {"wide viewport: the height decides", {0, 0}, 10, {512, 256}, equatorZoom},
        {"twice the radius: one level out", {0, 0}, 20, {256, 256}, equatorZoom - 1.0},
        {"whole world: clamped to the least zoom", {0, 0}, 40000, {256, 256}, projection::kMinZoom},
        {"a metre: clamped to the most zoom", {0, 0}, 0.001, {256, 256}, projection::kMaxZoom},
        {"no viewport yet", {0, 0}, 10, {0, 0}, projection::kMinZoom},
    };
    for (const auto& c : cases) {
        const MapSpan span = MapSpan::FromCenterAndRadius(c.center, Distance::FromKilometers(c.radiusKm));
        // Mercator is not linear in latitude, so 60° N lands near (not exactly on) one level less.
        EXPECT_NEAR(projection::ZoomForSpan(span, c.viewport), c.zoom, 0.01) << c.name;
    }
}

TEST(MapViewport, KeepsTheRegionOnScreenAcrossTheDateline) {
    MapViewport viewport;
    viewport.SetSize({400, 400});
    viewport.FitSpan(MapSpan::FromCenterAndRadius({0, 180}, Distance::FromKilometers(10)));
    // The 20 km across 400 pixels are about 0.18° of longitude, so 0.05° from the centre is
    // roughly 111 pixels. The points should land near x = 89 and x = 311; without wrapping, one of
    // them would be almost a whole world's width away.
    const QPointF east = viewport.ToScreen({0, 179.95});
    const QPointF west = viewport.ToScreen({0, -179.95});
    // Both sides of the dateline are drawn next to the centre, mirrored.
    EXPECT_NEAR(east.x() + west.x(), 400.0, 1e-6);
    EXPECT_LT(east.x(), 200.0);
    EXPECT_GT(west.x(), 200.0);
    EXPECT_GT(east.x(), 0.0);
    EXPECT_LT(west.x(), 400.0);
    EXPECT_NEAR(std::abs(viewport.ToPosition(west).Longitude), 179.95, 1e-9);
}

TEST(MapViewport, PansWithTheFingerAndZoomsAroundTheAnchor) {
    MapViewport viewport({60.67385, 15.08993}, 12, {375, 667});
    // Remembered before the pan, so that the same place on the map can be looked up on screen
    // afterwards.
    const Position underFinger = viewport.ToPosition({100, 100});
    // The content moves along with the finger: the place at (100, 100) ends up at (150, 70). A pan
    // that moved the camera instead would give (50, 130).
    viewport.PanBy({50, -30});
    const QPointF moved = viewport.ToScreen(underFinger);
    EXPECT_NEAR(moved.x(), 150.0, 1e-6);
    EXPECT_NEAR(moved.y(), 70.0, 1e-6);

    // Taken after the pan and before the zoom, since it must name the place that is under the
    // anchor when zooming starts.
    const Position anchored = viewport.ToPosition({300, 500});
    viewport.ZoomBy(1.5, {300, 500});
    EXPECT_NEAR(viewport.Zoom(), 13.5, 1e-12);
    const QPointF still = viewport.ToScreen(anchored);
    EXPECT_NEAR(still.x(), 300.0, 1e-6);
    EXPECT_NEAR(still.y(), 500.0, 1e-6);

    viewport.ZoomBy(100, {0, 0});
    // 13.5 + 100 is clamped. Exact equality is possible here because the result should be the
    // constant itself and not a computed value.
    EXPECT_EQ(viewport.Zoom(), projection::kMaxZoom);
}

TEST(MapViewport, VisibleRegionOfAFittedSpanCoversIt) {
    MapViewport viewport;
    viewport.SetSize({375, 667});
    const MapSpan asked = MapSpan::FromCenterAndRadius({60.67385, 15.08993}, Distance::FromKilometers(10));
    viewport.FitSpan(asked);
    const MapSpan shown = viewport.VisibleRegion();
    EXPECT_NEAR(shown.Center().Latitude, 60.67385, 1e-9);
    EXPECT_NEAR(shown.Center().Longitude, 15.08993, 1e-9);
    // The narrow side fits exactly, the long side shows more.
    EXPECT_NEAR(shown.LongitudeDegrees(), asked.LongitudeDegrees(), 1e-9);
    // The viewport is 667 / 375, about 1.78 times as high as it is wide, so some 35 km are visible
    // from north to south where 20 km were asked for.
    EXPECT_GT(shown.LatitudeDegrees(), asked.LatitudeDegrees());
    // The radius follows the shorter side of the region and stays at 10 km despite the extra
    // height.
    EXPECT_NEAR(shown.Radius().Kilometers(), 10.0, 0.01);
}

}  // namespace
