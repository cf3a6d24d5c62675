/*
 * Exercises the map view with mouse, touch and wheel events and with direct calls, checking
 * selection, panning, zoom, the pin list and the drawn picture. The fixture shows a map, moves it
 * to a 10 km region and works out click points with the painter's own geometry, so the tests aim
 * where the map really draws. Maps and tests share the pins through shared pointers, and a pin
 * knows the one map it is on, which several tests follow through adding, moving, removal and
 * destruction. Tests without the fixture use bare maps that no window shows.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <limits>
#include <memory>
#include <vector>

#include "tests/support/QmlHarness.h"
#include "toolkit/ui/map/MapPainter.h"
#include "toolkit/ui/map/MapView.h"

namespace {

using toolkit::ui::Distance;
using toolkit::ui::MapSpan;
using toolkit::ui::MapView;
using toolkit::ui::Pin;
using toolkit::ui::Position;
namespace painter = toolkit::ui::MapPainter;

constexpr Position kCentre{60.67385, 15.08993};

QPoint Rounded(QPointF point) { return point.toPoint(); }

// A map in a phone-sized window, centred with a 10 km radius.
struct MapFixture {
    testsupport::QmlHarness harness;
    MapView* map = new MapView;

    MapFixture() {
        harness.Show(map);
        map->MoveToRegion(MapSpan::FromCenterAndRadius(kCentre, Distance::FromKilometers(10)));
    }

    // Returns the shared pointer so that the test can still reach the pin, and compare its
    // address, after the map has let go of it.
    std::shared_ptr<Pin> AddPin(Position at, QString label, QString address = {}) {
        auto pin = std::make_shared<Pin>(Pin::PinType::Place, at, std::move(label), std::move(address));
        map->AddPin(pin);
        return pin;
    }

    QPoint MarkerCentre(const Pin& pin) const {
        // The marker's rectangle depends on whether the pin is selected, so the point must be
        // worked out just before the click and not kept across a selection.
        return Rounded(painter::MarkerRect(map->ToScreen(pin.Position()), map->SelectedPin() == &pin).center());
    }
    QPoint CalloutCentre(const Pin& pin) const {
        // The callout's place follows from the pin's texts, its point on the screen and the map's
        // bounds. A pan or a changed label makes an earlier result stale.
        return Rounded(painter::CalloutRect(pin, map->ToScreen(pin.Position()), map->boundingRect()).center());
    }
};

TEST(MapView, TapOnAPinOpensItsCalloutAndATapOnTheCalloutRaisesPinClicked) {
    MapFixture f;
    auto store = f.AddPin(kCentre, QStringLiteral("Storgatan"), QStringLiteral("Storgatan 1, Falun"));
    // 0.03 degrees of latitude is about 3.3 km, well inside the 10 km radius and far enough away
    // for the two markers to be clicked separately.
    auto other = f.AddPin({kCentre.Latitude - 0.03, kCentre.Longitude}, QStringLiteral("Söder"));
    QSignalSpy mapClicks(f.map, &MapView::PinClicked);
    QSignalSpy storeClicks(store.get(), &Pin::Clicked);
    QSignalSpy otherClicks(other.get(), &Pin::Clicked);

    QTest::mouseClick(&f.harness.Window(), Qt::LeftButton, {}, f.MarkerCentre(*store));
    EXPECT_EQ(f.map->SelectedPin(), store.get());
    EXPECT_EQ(mapClicks.count(), 0);  // the first tap only opens the callout

    QTest::mouseClick(&f.harness.Window(), Qt::LeftButton, {}, f.CalloutCentre(*store));
    // An assertion, since the next line reads the first recorded signal.
    ASSERT_EQ(mapClicks.count(), 1);
    EXPECT_EQ(mapClicks.at(0).at(0).value<Pin*>(), store.get());
    EXPECT_EQ(storeClicks.count(), 1);
    EXPECT_EQ(otherClicks.count(), 0);

    // Another pin takes over the callout; empty map closes it and raises nothing.
    QTest::mouseClick(&f.harness.Window(), Qt::LeftButton, {}, f.MarkerCentre(*other));
    EXPECT_EQ(f.map->SelectedPin(), other.get());
    // Near the lower left corner, away from both pins and from the open callout.
    QTest::mouseClick(&f.harness.Window(), Qt::LeftButton, {}, QPoint(30, 600));
    EXPECT_EQ(f.map->SelectedPin(), nullptr);
    EXPECT_EQ(mapClicks.count(), 1);
    EXPECT_EQ(otherClicks.count(), 0);
}

TEST(MapView, TouchTapsPinsAndATouchDragPansWithoutTapping) {
    MapFixture f;
    auto store = f.AddPin(kCentre, QStringLiteral("Storgatan"));
    QPointingDevice* touch = QTest::createTouchDevice();
    QWindow* window = &f.harness.Window();

    const QPoint at = f.MarkerCentre(*store);
    // A touch sequence is sent when the temporary object dies at the end of the statement, so each
    // of these lines is one touch event.
    QTest::touchEvent(window, touch).press(0, at);
    QTest::touchEvent(window, touch).release(0, at);
    EXPECT_EQ(f.map->SelectedPin(), store.get());

    const QPointF before = f.map->ToScreen(kCentre);
    QTest::touchEvent(window, touch).press(0, QPoint(100, 400));
    QTest::touchEvent(window, touch).move(0, QPoint(130, 420));
    QTest::touchEvent(window, touch).move(0, QPoint(160, 440));
    QTest::touchEvent(window, touch).release(0, QPoint(160, 440));
    const QPointF after = f.map->ToScreen(kCentre);
    // From (100, 400) to (160, 440) is 60 across and 40 down. The map follows the finger by the
    // full distance, with nothing lost to a drag threshold.
    EXPECT_NEAR(after.x() - before.x(), 60.0, 0.5);
    EXPECT_NEAR(after.y() - before.y(), 40.0, 0.5);
    EXPECT_EQ(f.map->SelectedPin(), store.get());  // a drag is not a tap on the empty map
}

TEST(MapView, PinchingTwoFingersApartZoomsInAroundTheirMiddle) {
    MapFixture f;
    QPointingDevice* touch = QTest::createTouchDevice();
    QWindow* window = &f.harness.Window();
    const double zoom = f.map->Zoom();
    // Remembers the place under (200, 300), the point midway between the fingers at x = 150 and x
    // = 250.
    const Position middle = f.map->Viewport().ToPosition({200, 300});

    // Both points are in one statement and so in one event. The fingers are 100 pixels apart here,
    // then 150, then 200.
    QTest::touchEvent(window, touch).press(0, QPoint(150, 300)).press(1, QPoint(250, 300));
    QTest::touchEvent(window, touch).move(0, QPoint(125, 300)).move(1, QPoint(275, 300));
    QTest::touchEvent(window, touch).move(0, QPoint(100, 300)).move(1, QPoint(300, 300));
    QTest::touchEvent(window, touch).release(0, QPoint(100, 300)).release(1, QPoint(300, 300));

    // Zoom levels are powers of two: 200 / 100 = 2 gives exactly one level more.
    EXPECT_NEAR(f.map->Zoom(), zoom + 1.0, 1e-9);  // the fingers' distance doubled
    const QPointF still = f.map->ToScreen(middle);
    EXPECT_NEAR(still.x(), 200.0, 0.5);
    EXPECT_NEAR(still.y(), 300.0, 0.5);
}

TEST(MapView, MouseDragPansWheelZoomsAndBothStopFollowingTheRegion) {
    MapFixture f;
    QWindow* window = &f.harness.Window();
    const double zoom = f.map->Zoom();

    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(200, 300));
    QTest::mouseMove(window, QPoint(220, 300));
    QTest::mouseMove(window, QPoint(240, 310));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(240, 310));
    // The region put the centre at half the width, and the drag from x = 200 to 240 moves it 40
    // further.
    EXPECT_NEAR(f.map->ToScreen(kCentre).x(), f.map->width() / 2 + 40, 0.5);

    // An angle delta of 240 is two notches of an ordinary wheel, 120 each, so one notch is half a
    // zoom level. The pixel delta is left null, so the angle is all the map has to go by.
    QWheelEvent wheel(QPointF(187, 333), window->mapToGlobal(QPointF(187, 333)), {}, QPoint(0, 240), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(window, &wheel);
    EXPECT_NEAR(f.map->Zoom(), zoom + 1.0, 1e-9);

    // Once the user has moved the map, a new size keeps their view.
    f.map->setHeight(400);
    // Fitting the 10 km region to the new height would undo the user's zoom, so the region must no
    // longer be in force.
    EXPECT_NEAR(f.map->Zoom(), zoom + 1.0, 1e-9);
}

TEST(MapView, ARegionSetBeforeLayoutIsFittedWhenTheMapGetsItsSize) {
    testsupport::QmlHarness harness;
    MapView map;
    const MapSpan region = MapSpan::FromCenterAndRadius(kCentre, Distance::FromKilometers(10));
    // No zoom can be worked out for a map without a size. The region has to be remembered and
    // fitted once setSize gives one.
    map.MoveToRegion(region);  // still 0 x 0
    map.setSize({375, 667});
    EXPECT_NEAR(map.VisibleRegion().Radius().Kilometers(), 10.0, 0.01);
    EXPECT_NEAR(map.VisibleRegion().Center().Latitude, kCentre.Latitude, 1e-9);
}

TEST(MapView, RemovingTheSelectedPinClosesItsCallout) {
    MapFixture f;
    auto pin = f.AddPin(kCentre, QStringLiteral("A"));
    f.map->SelectPin(pin.get());
    f.map->RemovePin(pin.get());
    // The selection is a plain pointer, so it must be cleared together with the removal or it
    // would outlive the map's share in the pin.
    EXPECT_EQ(f.map->SelectedPin(), nullptr);
    EXPECT_TRUE(f.map->Pins().empty());
    // A null pin is refused with an exception, not skipped.
    EXPECT_THROW(f.map->AddPin(nullptr), std::invalid_argument);
}

TEST(MapView, ABatchOfPinsAddsEachPinOnceAfterThePinsTheMapHas) {
    // The pins share type and place on purpose: the map must tell them apart by object, not by
    // position.
    const auto a = std::make_shared<Pin>(Pin::PinType::Place, kCentre, QStringLiteral("A"));
    const auto b = std::make_shared<Pin>(Pin::PinType::Place, kCentre, QStringLiteral("B"));
    const auto c = std::make_shared<Pin>(Pin::PinType::Place, kCentre, QStringLiteral("C"));
    using Pins = std::vector<std::shared_ptr<Pin>>;
    // Each row gives the pins on the map, the batch added to them and the expected list in order.
    // A pin that comes again keeps its first place: {a, b, a} gives {a, b}, and adding {c, a} to
    // {a, b} gives {a, b, c}.
    const struct {
        const char* name;
        Pins before, batch, after;
    } cases[] = {
        {"an empty batch on an empty map", {}, {}, {}},
        {"an empty batch on a map with pins", {a, b}, {}, {a, b}},
        {"a batch on an empty map", {}, {a, b, c}, {a, b, c}},
        {"a batch after the pins there", {a}, {b, c}, {a, b, c}},
        {"a pin twice in the batch", {}, {a, b, a}, {a, b}},
        {"a pin the map has already", {a, b}, {c, a}, {a, b, c}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        MapView map;
        map.AddPins(test.before);
        map.AddPins(test.batch);
        EXPECT_EQ(map.Pins(), test.after);
        for (const auto& pin : test.after) EXPECT_EQ(pin->Map(), &map);
        // The next row uses the same pins on a new map. Clearing must cut their link to this one,
        // which the loop below checks.
        map.ClearPins();
        for (const auto& pin : test.after) EXPECT_EQ(pin->Map(), nullptr);
    }

    MapView map;
    map.AddPin(a);
    // b stands before the null, so checking while adding would already have put it on the map. The
    // whole batch has to be checked first.
    EXPECT_THROW(map.AddPins({b, nullptr, c}), std::invalid_argument);
    EXPECT_EQ(map.Pins(), Pins{a}) << "a batch with a null pin adds none of it";
    EXPECT_EQ(b->Map(), nullptr);
}

TEST(MapView, APinPutOnAnotherMapLeavesTheFirstAndOutlivesBoth) {
    auto pin = std::make_shared<Pin>(Pin::PinType::Place, kCentre, QStringLiteral("A"));
    MapView first;
    first.AddPin(pin);
    first.SelectPin(pin.get());
    QSignalSpy firstClicks(&first, &MapView::PinClicked);
    {
        MapView second;
        QSignalSpy secondClicks(&second, &MapView::PinClicked);
        // Adding to the second map is all that is done. Leaving the first, and closing the callout
        // there, must follow from it.
        second.AddPins({pin});
        EXPECT_TRUE(first.Pins().empty());
        EXPECT_EQ(first.SelectedPin(), nullptr) << "its callout closes on the map it left";
        EXPECT_EQ(second.Pins().size(), 1u);
        EXPECT_EQ(pin->Map(), &second);

        // The pin passes the click to the map it is on now, so the first map must hear nothing.
        pin->SendClicked();
        EXPECT_EQ(firstClicks.count(), 0);
        ASSERT_EQ(secondClicks.count(), 1);
        EXPECT_EQ(secondClicks.at(0).at(0).value<Pin*>(), pin.get());
    }
    // The test still holds the pin, so it outlives the second map. A link left behind would make
    // the two calls below reach a destroyed object.
    EXPECT_EQ(pin->Map(), nullptr) << "the map that went took its place with it";
    pin->SetLabel(QStringLiteral("B"));  // redraws no map
    pin->SendClicked();
    EXPECT_EQ(firstClicks.count(), 0);
}

// The map draws a pin anew when the pin changes, without being told.
TEST(MapView, AChangedPinIsDrawnAnew) {
    MapFixture f;
    auto batch = std::vector<std::shared_ptr<Pin>>{
        std::make_shared<Pin>(Pin::PinType::Place, kCentre, QStringLiteral("A")),
        std::make_shared<Pin>(Pin::PinType::Place, Position{kCentre.Latitude - 0.03, kCentre.Longitude},
                              QStringLiteral("B"))};
    // Copied out before the batch is moved into the map, since the vector's contents cannot be
    // relied on afterwards.
    const std::shared_ptr<Pin> pin = batch.front();
    f.map->AddPins(std::move(batch));
    // The outline of an unselected marker, widened to whole pixels so that no edge pixel is left
    // out of the count.
    const QRect marker = painter::MarkerRect(f.map->ToScreen(kCentre), false).toAlignedRect();
    const auto orangePixels = [&](const QImage& image) {
        int count = 0;
        for (int y = marker.top(); y <= marker.bottom(); ++y)
            for (int x = marker.left(); x <= marker.right(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                // Strong red with little blue. Green is not looked at, so this suits telling two
                // marker colours apart and is no general test for orange.
                if (colour.red() > 180 && colour.blue() < 90) ++count;
            }
        return count;
    };
    // The count of zero for a Place pin shows that neither the map nor the marker has such pixels,
    // so those found later come from the new type.
    EXPECT_EQ(orangePixels(f.harness.Grab()), 0);
    pin->SetType(Pin::PinType::SearchResult);
    EXPECT_GT(orangePixels(f.harness.Grab()), 20);
}

TEST(MapView, ARegionThatIsNotFiniteIsRefusedAndTheMapStaysWhereItWas) {
    MapFixture f;
    const MapSpan before = f.map->VisibleRegion();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so a plain range check could let it through. The span is
    // built inside the expectation, so it does not matter whether building it or moving to it
    // throws.
    EXPECT_THROW(f.map->MoveToRegion(MapSpan::FromCenterAndRadius({nan, 15}, Distance::FromKilometers(10))),
                 std::invalid_argument);
    EXPECT_THROW(f.map->MoveToRegion(MapSpan::FromCenterAndRadius(kCentre, Distance::FromKilometers(nan))),
                 std::invalid_argument);
    EXPECT_EQ(f.map->VisibleRegion(), before);
}

// Thirty stores scattered around the centre, the user's position and one open
// callout, for review in <build>/screenshots/map-30-pins.png.
TEST(MapView, ScreenshotOfThirtyPinsAndTheUserPosition) {
    MapFixture f;
    const char* streets[] = {"Storgatan", "Kyrkogatan", "Hamngatan", "Järnvägsgatan", "Åsgatan", "Trotzgatan"};
    std::vector<std::shared_ptr<Pin>> pins;
    for (int i = 0; i < 30; ++i) {
        // A fixed, irregular scatter (golden-angle spiral) so the picture is stable.
        const double angle = i * 2.39996;
        // The distance grows with the square root of the index, from 0.012 to about 0.066 degrees,
        // which spreads the pins evenly and does not crowd the middle.
        const double reach = 0.012 * std::sqrt(i + 1.0);
        // At this latitude a degree of longitude is about half as long as one of latitude.
        // Doubling the east-west part keeps the scatter round on the map.
        const Position at{kCentre.Latitude + reach * std::sin(angle),
                          kCentre.Longitude + 2.0 * reach * std::cos(angle)};
        // The six street names repeat while the house number runs on: i = 7 gives "Kyrkogatan 8,
        // 791 37 Falun".
        pins.push_back(f.AddPin(at, QStringLiteral("Brevinkart %1").arg(streets[i % 6]),
                                QStringLiteral("%1 %2, 791 %3 Falun").arg(streets[i % 6]).arg(i + 1).arg(30 + i)));
    }
    pins[0]->SetType(Pin::PinType::Generic);
    const Position user{kCentre.Latitude - 0.05, kCentre.Longitude - 0.07};
    f.map->SetUserPosition(user);
    f.map->SetIsShowingUser(true);
    f.map->SelectPin(pins[25].get());

    const QImage image = f.harness.GrabToPng(QStringLiteral("map-30-pins"));
    ASSERT_FALSE(testsupport::QmlHarness::IsBlank(image));
    // Sampled at the middle of the dot, where its blue is not mixed with an edge or the map below.
    const QColor userDot = image.pixelColor(Rounded(f.map->ToScreen(user)));
    EXPECT_GT(userDot.blue(), 180);
    EXPECT_LT(userDot.red(), 80);

    // Switching the user position off removes the dot.
    f.map->SetIsShowingUser(false);
    const QImage without = f.harness.Grab();
    // The same pixel shows the light map again: red above 200, where the dot had under 80.
    EXPECT_GT(without.pixelColor(Rounded(f.map->ToScreen(user))).red(), 200);
}

}  // namespace
