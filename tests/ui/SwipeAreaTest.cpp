#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "tests/support/QmlHarness.h"

namespace {

std::unique_ptr<QQuickItem> Create(testsupport::QmlHarness& harness, const QByteArray& qml) {
    QQmlComponent component(&harness.Engine());
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/Inline.qml")));
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    if (!item) ADD_FAILURE() << component.errorString().toStdString();
    return item;
}

TEST(QmlTypes, MapToastAndSwipeTypesLoadFromTheToolkitModule) {
    testsupport::QmlHarness harness;
    auto item = Create(harness, R"(
        import QtQuick
        import Brevinkart.Toolkit.Ui
        Item {
            MapView { objectName: "map"; anchors.fill: parent; isShowingUser: true }
            ToastOverlay { objectName: "toasts"; anchors.fill: parent }
            SwipeArea { objectName: "swipe"; anchors.fill: parent }
        })");
    ASSERT_TRUE(item);
    for (const char* name : {"map", "toasts", "swipe"}) EXPECT_NE(item->findChild<QQuickItem*>(name), nullptr) << name;
    EXPECT_TRUE(item->findChild<QQuickItem*>("map")->property("isShowingUser").toBool());
}

// Drags the mouse from `from` by `by` in `steps` moves whose time stamps are
// `stepMs` apart, all handed over at once. With `stallMs` the UI thread is
// busy that long between the press and the first move, as a lagging thread
// would be: the events then arrive late, their time stamps still close.
void Drag(QWindow* window, QPoint from, QPoint by, int steps, int stepMs, int stallMs = 0) {
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    if (stallMs > 0) QTest::qSleep(stallMs);
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(window, from + by * i / steps, stepMs);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
}

// A movement is what its events' time stamps say, however late or early the
// events are handled.
TEST(SwipeArea, ClassifiesAMovementByItsEventsTimeStamps) {
    struct Case {
        const char* name;
        QPoint from;
        QPoint by;
        int steps;
        int stepMs;
        int stallMs;
        const char* expected;  // the one signal raised, or nullptr for none
    };
    const Case cases[] = {
        {"a quick swipe left", {300, 300}, {-200, 0}, 5, 10, 0, "left"},
        {"a quick swipe up", {150, 500}, {0, -220}, 5, 10, 0, "up"},
        {"a quick swipe right handed over late", {100, 300}, {200, 0}, 5, 10, 900, "right"},
        {"a quick swipe down handed over late", {150, 100}, {0, 220}, 5, 10, 900, "down"},
        {"a slow drag (1.2 s) handed over at once", {100, 300}, {200, 0}, 10, 120, 0, nullptr},
    };

    testsupport::QmlHarness harness;
    auto area = Create(harness, R"(
        import Brevinkart.Toolkit.Ui
        SwipeArea { width: 375; height: 667 })");
    ASSERT_TRUE(area);
    harness.Show(area.get());
    QWindow* window = &harness.Window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy left(area.get(), SIGNAL(swipedLeft()));
        QSignalSpy right(area.get(), SIGNAL(swipedRight()));
        QSignalSpy up(area.get(), SIGNAL(swipedUp()));
        QSignalSpy down(area.get(), SIGNAL(swipedDown()));
        Drag(window, c.from, c.by, c.steps, c.stepMs, c.stallMs);
        const QString expected = c.expected ? QString::fromLatin1(c.expected) : QString();
        EXPECT_EQ(left.count(), expected == QStringLiteral("left") ? 1 : 0);
        EXPECT_EQ(right.count(), expected == QStringLiteral("right") ? 1 : 0);
        EXPECT_EQ(up.count(), expected == QStringLiteral("up") ? 1 : 0);
        EXPECT_EQ(down.count(), expected == QStringLiteral("down") ? 1 : 0);
    }
}

}  // namespace
