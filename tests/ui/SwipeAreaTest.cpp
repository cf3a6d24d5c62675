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

// Drags the mouse from `from` by `by` in `steps` moves, `stepMs` apart in
// real time (the handler times the movement by the clock) and in the
// events' time stamps (Qt derives the velocity from those).
void Drag(QWindow* window, QPoint from, QPoint by, int steps, int stepMs) {
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i) {
        if (stepMs > 0) QTest::qWait(stepMs);
        QTest::mouseMove(window, from + by * i / steps, stepMs);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
}

TEST(SwipeArea, RaisesOneSignalForAQuickSwipeAndNoneForASlowDrag) {
    testsupport::QmlHarness harness;
    auto area = Create(harness, R"(
        import Brevinkart.Toolkit.Ui
        SwipeArea { width: 375; height: 667 })");
    ASSERT_TRUE(area);
    harness.Show(area.get());
    QWindow* window = &harness.Window();
    QSignalSpy left(area.get(), SIGNAL(swipedLeft()));
    QSignalSpy right(area.get(), SIGNAL(swipedRight()));
    QSignalSpy up(area.get(), SIGNAL(swipedUp()));
    QSignalSpy down(area.get(), SIGNAL(swipedDown()));

    Drag(window, {300, 300}, {-200, 0}, 5, 10);
    EXPECT_EQ(left.count(), 1);
    Drag(window, {150, 500}, {0, -220}, 5, 10);
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(right.count() + down.count(), 0);

    Drag(window, {100, 300}, {200, 0}, 10, 120);  // about 1.2 s: a drag, not a swipe
    EXPECT_EQ(right.count(), 0);
    EXPECT_EQ(left.count() + up.count() + down.count(), 2);
}

}  // namespace
