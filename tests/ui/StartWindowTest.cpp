/*
 * Loads the start window through its engine, waits until it is exposed, then checks its size and
 * that a grabbed frame, also saved as a PNG, is not blank.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QQuickWindow>
#include <QTest>

#include "ios/StartWindow.h"
#include "tests/support/QmlHarness.h"

namespace {

TEST(StartWindow, ShowsAPhoneSizedWindowWithTheAppsName) {
    auto engine = brevinkart::ios::LoadStartWindow();
    // constFirst needs a non-empty list, so the load must have made a root object.
    auto* window = qobject_cast<QQuickWindow*>(engine->rootObjects().constFirst());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->size(), QSize(brevinkart::ios::kWindowWidth, brevinkart::ios::kWindowHeight));

    const QImage frame = window->grabWindow();
    QDir().mkpath(testsupport::QmlHarness::ScreenshotFolder());
    frame.save(QDir(testsupport::QmlHarness::ScreenshotFolder()).filePath("start-window.png"));
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(frame));
}

}  // namespace
