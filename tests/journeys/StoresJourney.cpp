#include <gtest/gtest.h>

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <QQuickItem>
#include <algorithm>

#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"
#include "toolkit/ui/map/MapPainter.h"
#include "toolkit/ui/map/MapView.h"

namespace stores_journey {

using journeys::JourneyApp;
using journeys::Sv;

// The sample service's store 101: open round the clock, in Alvik.
const QString kAlvik = QStringLiteral("Brevinkart Alvik");
const QString kAlvikPhone = QStringLiteral("010-100 40");

// A device standing in Alvik, under a kilometre east of store 101 and further from Umeby's.
toolkit::DevicePosition InAlvik() { return toolkit::DevicePosition{63.825, 20.275, 10.0, {}}; }

// The texts of the drawn items named `objectName`, topmost first.
QStringList DrawnTextsOf(JourneyApp& app, const QString& objectName) {
    auto items = app.FindItems(objectName);
    std::sort(items.begin(), items.end(),
              [&](QQuickItem* a, QQuickItem* b) { return app.DrawnRect(a).top() < app.DrawnRect(b).top(); });
    QStringList texts;
    for (QQuickItem* item : items) texts.append(item->property("text").toString());
    return texts;
}

// A finger on the pin of the store `name` on the drawn map, then on the callout that opens above it.
::testing::AssertionResult TapPin(JourneyApp& app, const QString& name) {
    auto* map = qobject_cast<toolkit::ui::MapView*>(app.FindItem(QStringLiteral("StoreMap")));
    if (!map) return ::testing::AssertionFailure() << "no map drawn";
    if (!JourneyApp::WaitFor([&] { return !map->Pins().empty(); })) return ::testing::AssertionFailure() << "no pins";
    toolkit::ui::Pin* pin = nullptr;
    for (const auto& candidate : map->Pins())
        if (candidate->Label() == name) pin = candidate.get();
    if (!pin) return ::testing::AssertionFailure() << "no pin for " << name.toStdString();
    const QPointF tip = map->ToScreen(pin->Position());
    if (!map->boundingRect().contains(tip)) return ::testing::AssertionFailure() << "the pin is off the map";
    const QRectF marker = toolkit::ui::MapPainter::MarkerRect(tip, false);
    if (auto tapped = app.Tap(map, marker.center()); !tapped) return tapped;
    if (!JourneyApp::WaitFor([&] { return map->SelectedPin() == pin; }))
        return ::testing::AssertionFailure() << "the pin's callout did not open";
    const QRectF callout = toolkit::ui::MapPainter::CalloutRect(*pin, tip, map->boundingRect());
    return app.Tap(map, callout.center());
}

// The store page of `name` as it opens: its name drawn, and today's row first in its hours.
::testing::AssertionResult ShowsStorePage(JourneyApp& app, const QString& name) {
    if (!app.WaitForPage(QStringLiteral("StoreDetailsPage")))
        return ::testing::AssertionFailure() << "no store page; on " << app.VisiblePage().toStdString();
    if (!app.WaitForText(name)) return ::testing::AssertionFailure() << "no " << name.toStdString();
    if (!JourneyApp::WaitFor([&] {
            const QStringList days = DrawnTextsOf(app, QStringLiteral("Key"));
            return !days.isEmpty() && days.first().startsWith(Sv("TodayText"));
        }))
        return ::testing::AssertionFailure()
               << "no row for today: " << DrawnTextsOf(app, QStringLiteral("Key")).join(" | ").toStdString();
    return ::testing::AssertionSuccess();
}

// Scrolls the store page through its opening hours: 21 days, today to today + 20, each once.
::testing::AssertionResult ShowsThreeWeeksOfHours(JourneyApp& app) {
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    const QDate last = QDate::currentDate().addDays(20);
    // Each row starts with a capital, also the day names Swedish writes in small letters.
    QString dayName = swedish.dayName(last.dayOfWeek());
    dayName[0] = dayName[0].toUpper();
    const QString lastDay =
        QStringLiteral("%1 %2 %3").arg(dayName).arg(last.day()).arg(swedish.monthName(last.month()));
    QStringList days;
    QStringList hours;
    for (int swipe = 0; swipe < 30; ++swipe) {
        for (const QString& key : DrawnTextsOf(app, QStringLiteral("Key")))
            if (!days.contains(key)) days.append(key);
        hours += DrawnTextsOf(app, QStringLiteral("Value"));
        if (!days.isEmpty() && days.last().startsWith(lastDay)) break;
        app.ScrollDown();
    }
    if (days.size() != 21)
        return ::testing::AssertionFailure() << days.size() << " days: " << days.join(" | ").toStdString();
    if (!days.first().startsWith(Sv("TodayText")) || !days.last().startsWith(lastDay))
        return ::testing::AssertionFailure()
               << "from " << days.first().toStdString() << " to " << days.last().toStdString();
    for (const QString& day : days) {
        if (!day.front().isUpper())
            return ::testing::AssertionFailure() << "a row in small letters: " << day.toStdString();
        // The service's holiday notes come in the customer's language (shown in late December).
        for (const char* english : {"Christmas", "New Year", "Stocktaking"})
            if (day.contains(QLatin1String(english)))
                return ::testing::AssertionFailure() << "an English note: " << day.toStdString();
    }
    // A span of hours reads the same as on the start card and in the store list ("08:00–13:00").
    for (const QString& value : hours)
        if (value.contains(QLatin1Char('-')))
            return ::testing::AssertionFailure() << "hours with a hyphen: " << value.toStdString();
    return ::testing::AssertionSuccess();
}

// A customer next to the store that never closes: the start card says so, the store list finds
// the stores nearest first and by name, the map has a pin per store, and a row or a pin opens the
// store page with three weeks of hours; directions and the call reach the phone's own services.
TEST(StoresJourney, TheStoresByDistanceByNameAndOnTheMapLeadToTheirPages) {
    journeys::Journey journey;
    JourneyApp::Options options;
    options.Position = InAlvik();
    options.RecordOutbound = true;
    journey.Leg(
        [&](JourneyApp& app) {
            ASSERT_TRUE(app.TapText(QStringLiteral("Sweden")));
            ASSERT_TRUE(app.WaitForPage(QStringLiteral("StartPage")));
            ASSERT_TRUE(app.WaitForText(kAlvik)) << app.DrawnTexts().join(" | ").toStdString();

            // The card: round the clock reads as such, not as "00:00–00:00"; the distance in km.
            // The state reads on from "Idag" in small letters: "Idag öppet dygnet runt".
            const QString allDay = Sv("TodayText") + QLatin1Char(' ') + Sv("OpenAllDayText").toLower();
            EXPECT_TRUE(app.WaitForText(allDay)) << app.DrawnTexts().join(" | ").toStdString();
            EXPECT_FALSE(app.ShowsContaining(QStringLiteral("00:00")));
            EXPECT_TRUE(app.WaitForText(QStringLiteral("1 km")));
            app.Screenshot(QStringLiteral("journey-stores-start-card"));

            // Directions and the call from the card.
            ASSERT_TRUE(app.TapItem(QStringLiteral("RouteIcon")));
            ASSERT_TRUE(JourneyApp::WaitFor([&] { return app.OpenedDirections().size() == 1; }));
            EXPECT_EQ(app.OpenedDirections()[0], QStringLiteral("63.825,20.263"));
            ASSERT_TRUE(app.TapText(kAlvikPhone));
            ASSERT_TRUE(JourneyApp::WaitFor([&] { return app.DialledNumbers().size() == 1; }));
            EXPECT_EQ(app.DialledNumbers()[0], QStringLiteral("01010040"));

            // The store list opens nearest first, with the distances.
            ASSERT_TRUE(app.TapText(Sv("OtherStoresButtonText")));
            ASSERT_TRUE(app.WaitForPage(QStringLiteral("StoreListPage")));
            ASSERT_TRUE(JourneyApp::WaitFor([&] { return !DrawnTextsOf(app, QStringLiteral("storeName")).isEmpty(); }));
            const QStringList nearest = DrawnTextsOf(app, QStringLiteral("storeName"));
            ASSERT_GE(nearest.size(), 3);
            EXPECT_EQ(nearest[0], kAlvik);
            EXPECT_EQ(nearest[1], QStringLiteral("Brevinkart Umeby"));
            const QStringList distances = DrawnTextsOf(app, QStringLiteral("storeDistance"));
            ASSERT_GE(distances.size(), 3);
            EXPECT_EQ(distances[0], QStringLiteral("1 km"));
            for (const QString& distance : distances)
                EXPECT_TRUE(distance.endsWith(QStringLiteral(" km"))) << distance.toStdString();
            EXPECT_EQ(DrawnTextsOf(app, QStringLiteral("storeHours"))[0], allDay);
            app.Screenshot(QStringLiteral("journey-stores-list-nearest"));

            // By name: in alphabetical order, without distances.
            ASSERT_TRUE(app.TapText(Sv("StoreSegmentTitle0")));
            ASSERT_TRUE(JourneyApp::WaitFor([&] {
                const QStringList names = DrawnTextsOf(app, QStringLiteral("storeName"));
                return !names.isEmpty() && names != nearest.mid(0, names.size());
            }));
            const QStringList byName = DrawnTextsOf(app, QStringLiteral("storeName"));
            QStringList sorted = byName;
            QCollator collator(QLocale(QLocale::Swedish, QLocale::Sweden));
            std::sort(sorted.begin(), sorted.end(), collator);
            EXPECT_EQ(byName, sorted);
            for (const QString& distance : DrawnTextsOf(app, QStringLiteral("storeDistance")))
                EXPECT_TRUE(distance.isEmpty()) << distance.toStdString();
            app.Screenshot(QStringLiteral("journey-stores-list-by-name"));

            // A row opens its store's page, with three weeks of hours.
            const QString second = byName[1];
            ASSERT_TRUE(app.TapText(second));
            ASSERT_TRUE(ShowsStorePage(app, second));
            EXPECT_TRUE(ShowsThreeWeeksOfHours(app));
            ASSERT_TRUE(app.Back());
            ASSERT_TRUE(app.WaitForPage(QStringLiteral("StoreListPage")));

            // The map: a pin per store; the pin of store 101 opens its page.
            ASSERT_TRUE(app.TapText(Sv("StoreSegmentTitle2")));
            ASSERT_TRUE(JourneyApp::WaitFor([&] { return app.FindItem(QStringLiteral("StoreMap")) != nullptr; }));
            auto* map = qobject_cast<toolkit::ui::MapView*>(app.FindItem(QStringLiteral("StoreMap")));
            ASSERT_NE(map, nullptr);
            EXPECT_GE(map->Pins().size(), static_cast<size_t>(nearest.size()));
            app.Screenshot(QStringLiteral("journey-stores-map"));
            ASSERT_TRUE(TapPin(app, kAlvik));
            ASSERT_TRUE(ShowsStorePage(app, kAlvik));

            // Store 101's page: round the clock today and in its rows, never "00:00 - 00:00".
            EXPECT_EQ(app.FindItem(QStringLiteral("TodayHoursLabel"))->property("text").toString(), allDay);
            EXPECT_EQ(DrawnTextsOf(app, QStringLiteral("Value")).value(0), Sv("OpenAllDayText"));
            EXPECT_FALSE(app.ShowsContaining(QStringLiteral("00:00")));
            app.Screenshot(QStringLiteral("journey-stores-store-101"));

            // Directions and the call from the store page.
            ASSERT_TRUE(app.TapItem(QStringLiteral("RouteIcon")));
            ASSERT_TRUE(JourneyApp::WaitFor([&] { return app.OpenedDirections().size() == 2; }));
            EXPECT_EQ(app.OpenedDirections()[1], QStringLiteral("63.825,20.263"));
            ASSERT_TRUE(app.TapItem(QStringLiteral("PhoneLabel")));
            ASSERT_TRUE(JourneyApp::WaitFor([&] { return app.DialledNumbers().size() == 2; }));
            EXPECT_EQ(app.DialledNumbers()[1], kAlvikPhone);
            EXPECT_TRUE(ShowsThreeWeeksOfHours(app));
        },
        options);
}

}  // namespace stores_journey
