/*
 * Tests the application object: its single instance and window size, its sleep and resume signals,
 * the values it offers to QML, and what becomes of open alerts when it ends. Each test makes its
 * own Application, which has to be gone before the next is made, since a second one alongside it
 * throws. The alert tests end it in an inner scope and read the answer afterwards.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QTest>
#include <algorithm>

#include "tests/support/RunSync.h"
#include "toolkit/ui/Accent.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/CarouselPage.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/TabbedPage.h"

namespace {

using toolkit::ui::Application;

TEST(Application, HasAPhoneSizedWindowAndOneInstance) {
    Application app;
    EXPECT_EQ(Application::Current(), &app);
    EXPECT_EQ(app.Window().size(), QSize(375, 667));
    EXPECT_THROW(Application second, std::logic_error);
}

TEST(Application, SleepAndResumeAreReportedOncePerChange) {
    Application app;
    QStringList events;
    QObject::connect(&app, &Application::Sleeping, [&] { events.append("sleep"); });
    QObject::connect(&app, &Application::Resuming, [&] { events.append("resume"); });
    // A resume without a sleep before it is not reported, nor is the second sleep in a row. Four
    // calls therefore give two events.
    app.SendResume();
    app.SendSleep();
    app.SendSleep();
    app.SendResume();
    EXPECT_EQ(events, (QStringList{"sleep", "resume"}));
}

TEST(Application, QmlReachesResourcesPlatformAndNamedValues) {
    Application app;
    app.Resources().Add("Accent", QColor("#60AFDC"));
    QQmlComponent component(&app.Engine());
    // The `missing` binding asks for an unknown resource and turns the exception into a value:
    // true, with the message kept in `error` for the check below.
    component.setData(R"(
        import QtQuick
        import Brevinkart.Toolkit.Ui
        QtObject {
            property color accent: Resources.get("Accent")
            property int inset: Platform.select(20, 0, 10)
            property int platform: Platform.runtimePlatform
            property real large: NamedValues.fontSize("Large")
            property bool missing: { try { Resources.get("NoSuchStyle"); return false } catch (e) { error = e.message; return true } }
            property string error
        })",
                      QUrl("qrc:/test/Inline.qml"));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("accent").value<QColor>(), QColor("#60AFDC"));
    EXPECT_EQ(object->property("inset").toInt(), 20);
    EXPECT_EQ(object->property("platform").toInt(), 1);
    EXPECT_DOUBLE_EQ(object->property("large").toDouble(), 22);
    EXPECT_TRUE(object->property("missing").toBool());
    EXPECT_TRUE(object->property("error").toString().contains("'NoSuchStyle'"))
        << object->property("error").toString().toStdString();
}

TEST(Application, OpenAlertsAreAnsweredAsDismissedWhenTheApplicationEnds) {
    std::optional<bool> answer;
    // Declared outside the scope so that the task outlives the application whose end completes it.
    QCoro::Task<bool> pending;
    {
        Application app;
        auto* page = new toolkit::ui::ContentPage;
        app.SetMainPage(page);
        pending = page->DisplayAlert("Title", "Message", "OK", "Cancel");
    }
    // The application is gone by now and nobody tapped a button, so the answer must come from its
    // destruction. It equals that of a dismissed alert, false.
    EXPECT_FALSE(testsupport::RunSync(std::move(pending)));
}

// The application sets its theme's accent once; the toolkit's chrome made
// after that shows it instead of a colour of its own.
TEST(Application, TheAccentResourceColoursTheToolkitsChrome) {
    const QColor accent(0x2A, 0x9D, 0x8F);
    QCoro::Task<bool> pending;
    {
        Application app;
        // Has to come before the pages are made, as they take the accent when they are created.
        app.Resources().Add(toolkit::ui::AccentColorKey, accent);

        toolkit::ui::NavigationPage navigation;
        EXPECT_EQ(navigation.BarBackgroundColor(), accent);
        toolkit::ui::TabbedPage tabs;
        EXPECT_EQ(tabs.SelectedTabColor(), accent);
        toolkit::ui::CarouselPage carousel;
        const auto parts = carousel.childItems();
        // Finds the carousel's chrome among its children by a property it declares;
        // indexOfProperty gives -1 for an item without one.
        const auto chrome = std::find_if(parts.begin(), parts.end(), [](QQuickItem* part) {
            return part->metaObject()->indexOfProperty("carousel") >= 0;
        });
        ASSERT_NE(chrome, parts.end());
        EXPECT_EQ((*chrome)->property("accent").value<QColor>(), accent);

        auto* page = new toolkit::ui::ContentPage;
        app.SetMainPage(page);
        pending = page->DisplayAlert("Title", "Message", "OK", "Cancel");
        // The alert is looked up in the overlay layer while it is still open, before the end of
        // the scope dismisses it.
        auto* overlay = app.OverlayLayer()->findChild<QQuickItem*>(QStringLiteral("alertOverlay"));
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->property("tint").value<QColor>(), accent);
    }
    EXPECT_FALSE(testsupport::RunSync(std::move(pending)));  // the closing application dismisses it
}

}  // namespace
