#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <memory>

#include "ios/IosContainerSetup.h"
#include "tests/support/RecordingToastNotifier.h"
#include "tests/support/WarningLog.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/toast/ToastNotifier.h"

namespace {

using brevinkart::ios::IosContainerSetup;

// The drawn texts of the toast cards in the window.
QStringList ToastTitles(QQuickItem* root) {
    QStringList titles;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (!item->isVisible()) return;
        if (item->objectName() == QLatin1String("toastTitle")) titles.append(item->property("text").toString());
        for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(root);
    return titles;
}

// A toast of the app's notifier (an added product, a shared list) is drawn over the page, as wide
// as the window allows, and leaves the window when it has been tapped.
TEST(ToastsOverPages, TheNotifiersToastsAreDrawnOverTheWindow) {
    testsupport::WarningLog warnings;
    toolkit::ui::Application application(QSize(375, 667));
    application.Show();
    auto notifier = std::make_shared<toolkit::ui::ToastNotifier>();
    IosContainerSetup::ShowToastsOverPages(application, notifier);

    auto* overlay = application.OverlayLayer()->findChild<QQuickItem*>(QStringLiteral("toastOverlay"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return overlay->size() == QSizeF(375, 667); })) << overlay->size().width();
    application.Window().resize(320, 568);
    EXPECT_TRUE(QTest::qWaitFor([&] { return overlay->size() == QSizeF(320, 568); }));

    auto shown = notifier->Notify(toolkit::ToastKind::Success, QStringLiteral("Oat drink"),
                                  QStringLiteral("Added to the list"), 60.0, {}, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ToastTitles(overlay) == QStringList{QStringLiteral("Oat drink")}; }));

    notifier->Tap(notifier->Toasts().first());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ToastTitles(overlay).isEmpty() && shown.isReady(); }));
    EXPECT_EQ(warnings.Text().toStdString(), "");
}

// A notifier that draws nothing itself (a test's recorder) gets no overlay.
TEST(ToastsOverPages, AnotherNotifierGetsNoOverlay) {
    toolkit::ui::Application application(QSize(375, 667));
    IosContainerSetup::ShowToastsOverPages(application, std::make_shared<testsupport::RecordingToastNotifier>());
    EXPECT_EQ(application.OverlayLayer()->findChild<QQuickItem*>(QStringLiteral("toastOverlay")), nullptr);
}

}  // namespace
