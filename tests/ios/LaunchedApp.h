#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

#include "app/shell/ui/RootPage.h"
#include "app/shell/ui/ShellApplication.h"
#include "ios/IosContainerSetup.h"
#include "tests/support/FakeGeolocator.h"
#include "tests/support/QmlHarness.h"
#include "toolkit/device/IGeolocator.h"
#include "toolkit/di/Container.h"
#include "toolkit/ui/NavigationPage.h"

namespace launchtest {

// The app as its entry point launches it (container, application, root page), on a data folder,
// against a web service, with the device standing in a northern town a few kilometres from the
// Dalnas store. A process launches the app once: the container stays installed for the process.
class LaunchedApp {
public:
    LaunchedApp(const QUrl& apiBase, const QString& dataFolder) {
        brevinkart::ios::IosContainerSetup::Options options;
        options.ApiBase = apiBase;
        options.DatabaseFolder = dataFolder;
        options.ImageCacheFolder = QDir(dataFolder).filePath(QStringLiteral("images"));
        launched_ = brevinkart::ios::IosContainerSetup::Launch(options);
        auto geolocator = std::make_shared<testsupport::FakeGeolocator>();
        geolocator->Position = toolkit::DevicePosition{63.825, 20.163, 10.0, {}};
        toolkit::ContainerBuilder position;
        position.RegisterInstance<toolkit::IGeolocator>(geolocator);
        launched_.Container->Update(position);
        launched_.Application->ConfigureContainer();
        launched_.Application->Show();
    }

    // Quits: the application and its pages go; the container stays installed for the process.
    ~LaunchedApp() {
        launched_.Application.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    brevinkart::ShellApplication& Application() { return *launched_.Application; }
    QQuickWindow& Window() { return launched_.Application->Window(); }
    brevinkart::RootPage* Root() { return qobject_cast<brevinkart::RootPage*>(launched_.Application->MainPage()); }
    toolkit::ui::Page* CurrentDetailPage() {
        auto* root = Root();
        return root && root->DetailNavigation() ? root->DetailNavigation()->CurrentPage() : nullptr;
    }

    // The first visible item under the window whose own text contains `text`, modal pages and
    // alerts included, topmost drawn last.
    QQuickItem* FindText(const QString& text) {
        return Search(Window().contentItem(), [&](QQuickItem* item) { return HasText(item, text); });
    }

    // The visible item named `name`.
    QQuickItem* Find(const QString& name) {
        return Search(Window().contentItem(), [&](QQuickItem* item) { return item->objectName() == name; });
    }

    // Whether the page shows `text` somewhere in its visible tree.
    static bool Shows(QQuickItem* item, const QString& text) {
        return Search(item, [&](QQuickItem* candidate) { return HasText(candidate, text); }) != nullptr;
    }

    // A finger on the middle of `item` (or `offset` from its top left).
    void Tap(QQuickItem* item, std::optional<QPointF> offset = std::nullopt) {
        ASSERT_NE(item, nullptr);
        const QPointF local = offset.value_or(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&Window(), Qt::LeftButton, {}, item->mapToScene(local).toPoint());
    }

    // A finger drawn from the window's left edge to its middle.
    void SwipeFromLeftEdge() {
        const QPoint from(4, Window().height() / 2);
        const QPoint to(Window().width() * 2 / 3, Window().height() / 2);
        QTest::mousePress(&Window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 12; ++step) QTest::mouseMove(&Window(), from + (to - from) * step / 12, 16);
        QTest::mouseRelease(&Window(), Qt::LeftButton, {}, to, 16);
    }

    // Waits for `condition`, letting the app run; false after `timeout`.
    static bool WaitFor(const std::function<bool()>& condition,
                        std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        return QTest::qWaitFor(condition, static_cast<int>(timeout.count()));
    }

    // On the first start's region question, taps the region named `name` and waits until the app is
    // rebuilt in that region: the question gone and the start page showing the nearest store.
    bool ChooseRegion(const QString& name) {
        if (!WaitFor([&] { return Find(QStringLiteral("RegionList")) != nullptr; })) return false;
        QTest::qWait(400);  // the question slides up
        QQuickItem* row = FindText(name);
        if (!row) return false;
        Tap(row);
        return WaitFor([&] {
            return !Find(QStringLiteral("RegionList")) && Shows(Root(), QStringLiteral("Brevinkart Dalnas"));
        });
    }

    QImage Screenshot(const QString& name) {
        QTest::qWait(300);  // pictures arrive through the image cache
        const QImage image = Window().grabWindow();
        QDir().mkpath(testsupport::QmlHarness::ScreenshotFolder());
        image.save(QDir(testsupport::QmlHarness::ScreenshotFolder()).filePath(name + QStringLiteral(".png")));
        return image;
    }

private:
    // Whether the item's own text contains `text`.
    static bool HasText(QQuickItem* item, const QString& text) {
        const QVariant shown = item->property("text");
        return shown.typeId() == QMetaType::QString && shown.toString().contains(text);
    }

    static QQuickItem* Search(QQuickItem* item, const std::function<bool(QQuickItem*)>& matches) {
        if (!item || !item->isVisible()) return nullptr;
        // Later children are drawn over earlier ones: look at them first.
        const auto children = item->childItems();
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            if (QQuickItem* found = Search(*it, matches)) return found;
        return matches(item) ? item : nullptr;
    }

    brevinkart::ios::IosContainerSetup::Launched launched_;
};

}  // namespace launchtest
