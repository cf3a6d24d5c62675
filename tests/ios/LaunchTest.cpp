#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <memory>

#include "app/shell/ui/RootPage.h"
#include "app/shell/ui/ShellApplication.h"
#include "core/services/ServiceResolver.h"
#include "ios/IosContainerSetup.h"
#include "tests/support/FakeGeolocator.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/TempFolder.h"
#include "toolkit/device/IGeolocator.h"
#include "toolkit/di/Container.h"
#include "toolkit/ui/NavigationPage.h"

namespace {

using brevinkart::RootPage;
using brevinkart::ios::IosContainerSetup;

// Whether any item under `item` shows `text` (a text element's own text).
bool Shows(QQuickItem* item, const QString& text) {
    if (!item || !item->isVisible()) return false;
    const QVariant shown = item->property("text");
    if (shown.isValid() && shown.toString().contains(text)) return true;
    for (auto* child : item->childItems())
        if (Shows(child, text)) return true;
    return false;
}

// The app as its entry point launches it, against the sample service, with the device standing
// in a northern town. The process's one launch: ctest runs each test in a process of its own.
TEST(Launch, TheFirstFrameIsTheStartPageWithTheNearestStore) {
    if (brevinkart::ServiceResolver::IsSet()) GTEST_SKIP() << "one launch per process; run this test alone";
    testsupport::SampleServiceProcess service;
    testsupport::TempFolder data;
    IosContainerSetup::Options options;
    options.ApiBase = service.BaseUrl();
    options.DatabaseFolder = data.Path();
    options.ImageCacheFolder = QDir(data.Path()).filePath(QStringLiteral("images"));

    const auto launched = IosContainerSetup::Launch(options);
    auto geolocator = std::make_shared<testsupport::FakeGeolocator>();
    geolocator->Position = toolkit::DevicePosition{63.825, 20.163, 10.0, {}};
    toolkit::ContainerBuilder position;
    position.RegisterInstance<toolkit::IGeolocator>(geolocator);
    launched.Container->Update(position);

    launched.Application->ConfigureContainer();
    launched.Application->Show();

    auto* root = qobject_cast<RootPage*>(launched.Application->MainPage());
    ASSERT_NE(root, nullptr) << "the main page is not the root page";
    ASSERT_NE(root->DetailNavigation(), nullptr);
    ASSERT_NE(root->DetailNavigation()->CurrentPage(), nullptr);
    EXPECT_EQ(root->DetailNavigation()->CurrentPage()->TypeName(), QStringLiteral("StartPage"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shows(root, QStringLiteral("Brevinkart Dalnas")); }, 15000))
        << "the start page never showed the nearest store";

    auto& window = launched.Application->Window();
    QDir().mkpath(testsupport::QmlHarness::ScreenshotFolder());
    const QImage start = window.grabWindow();
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(start));
    start.save(QDir(testsupport::QmlHarness::ScreenshotFolder()).filePath(QStringLiteral("launch-start-page.png")));

    root->SetIsPresented(true);
    QTest::qWait(400);
    window.grabWindow().save(
        QDir(testsupport::QmlHarness::ScreenshotFolder()).filePath(QStringLiteral("launch-menu-open.png")));
    EXPECT_TRUE(Shows(root->Master(), QStringLiteral("Brevinkart")));
}

}  // namespace
