// Launch to the first frame of the start page, against the sample web service on loopback, next to
// a bare Qt Quick window (one rectangle) shown in the same run. Target: the launch within twice the
// bare window.
//
// Both are measured warm, in one process: the container is built and installed by the first
// launch (the process's one), so each timed launch makes the application, the root page with its
// menu, the start page and their view models, and waits for their first frame.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <memory>

#include "app/pages/StartPage.h"
#include "app/shell/ui/RootPage.h"
#include "app/shell/ui/ShellApplication.h"
#include "ios/IosContainerSetup.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/TempFolder.h"
#include "toolkit/ui/NavigationPage.h"

namespace {

using brevinkart::ios::IosContainerSetup;

// Runs the event loop until `window` has drawn a frame (or ten seconds went by).
bool WaitForFrame(QQuickWindow& window) {
    QEventLoop loop;
    bool drawn = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        drawn = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return drawn;
}

void Launch_BareQuickWindow(benchmark::State& state) {
    QQmlEngine engine;
    QQmlComponent rectangle(&engine);
    rectangle.setData("import QtQuick\nRectangle { anchors.fill: parent; color: \"white\" }", QUrl());
    for (auto _ : state) {
        auto window = std::make_unique<QQuickWindow>();
        window->resize(375, 667);
        auto* item = qobject_cast<QQuickItem*>(rectangle.create());
        item->setParentItem(window->contentItem());
        window->show();
        if (!WaitForFrame(*window)) state.SkipWithError("the bare window drew no frame");
        state.PauseTiming();
        delete item;
        window.reset();
        state.ResumeTiming();
    }
}

struct Service {
    testsupport::SampleServiceProcess process;
    testsupport::TempFolder data;
    IosContainerSetup::Options Options() const {
        IosContainerSetup::Options options;
        options.ApiBase = process.BaseUrl();
        options.DatabaseFolder = data.Path();
        options.ImageCacheFolder = QDir(data.Path()).filePath(QStringLiteral("images"));
        return options;
    }
};

// One launch as the entry point runs it, until the first frame with the start page on screen.
bool LaunchToStartPage(const IosContainerSetup::Options& options, IosContainerSetup::Launched& launched) {
    launched = IosContainerSetup::Launch(options);
    launched.Application->ConfigureContainer();
    launched.Application->Show();
    auto* root = qobject_cast<brevinkart::RootPage*>(launched.Application->MainPage());
    if (!root || !root->DetailNavigation() ||
        !qobject_cast<brevinkart::StartPage*>(root->DetailNavigation()->CurrentPage()))
        return false;
    return WaitForFrame(launched.Application->Window());
}

void Launch_StartPageFirstFrame(benchmark::State& state) {
    static Service service;  // the process's one container points at it
    {
        // The process's first launch builds and installs the container.
        IosContainerSetup::Launched first;
        if (!LaunchToStartPage(service.Options(), first)) state.SkipWithError("the first launch showed no start page");
        first.Application.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (auto _ : state) {
        IosContainerSetup::Launched launched;
        if (!LaunchToStartPage(service.Options(), launched)) state.SkipWithError("the launch showed no start page");
        state.PauseTiming();
        launched.Application.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

BENCHMARK(Launch_BareQuickWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(Launch_StartPageFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
