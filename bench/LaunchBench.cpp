// Launch to the first frame of the start page, against the sample web service on loopback, next to
// a bare Qt Quick window (one rectangle) launched in the same run. Target: the app within twice the
// bare window.
//
// Each launch is a process of its own, started from this program (a child mode of it) and timed
// from its start until it reports its first frame: the process start, the libraries, the QML
// engine, and for the app the container, the SQLite file, the root page with its menu, the start
// page and their view models. The app's data folder is made by a launch before the timed ones, so
// the timed launches are the customer's everyday launch, not the first one after installing.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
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

const char* const kChildOption = "--launch-child=";
const char* const kFrameLine = "first-frame";

// Runs `show` and then the event loop until `window` has drawn its first frame (or ten seconds
// went by). Connected before showing: the first frame may be drawn while the window is shown.
bool ShowUntilFirstFrame(QQuickWindow& window, const std::function<void()>& show) {
    QEventLoop loop;
    bool drawn = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        drawn = true;
        loop.quit();
    });
    show();
    if (!drawn) {
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return drawn;
}

// The child's report; the child then ends at once: what it would do after is not timed.
[[noreturn]] void ReportAndEnd(bool drawn) {
    if (drawn) std::printf("%s\n", kFrameLine);
    std::fflush(stdout);
    std::_Exit(drawn ? 0 : 1);
}

[[noreturn]] void RunBareWindow(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QQmlEngine engine;
    QQmlComponent rectangle(&engine);
    rectangle.setData("import QtQuick\nRectangle { anchors.fill: parent; color: \"white\" }", QUrl());
    QQuickWindow window;
    window.resize(375, 667);
    auto* item = qobject_cast<QQuickItem*>(rectangle.create());
    item->setParentItem(window.contentItem());
    ReportAndEnd(ShowUntilFirstFrame(window, [&] { window.show(); }));
}

// The launch steps of the entry point, until the first frame with the start page on screen.
[[noreturn]] void RunApp(int argc, char** argv, const QString& apiBase, const QString& dataFolder) {
    QGuiApplication application(argc, argv);
    IosContainerSetup::Options options;
    options.ApiBase = QUrl(apiBase);
    options.DatabaseFolder = dataFolder;
    options.ImageCacheFolder = QDir(dataFolder).filePath(QStringLiteral("images"));
    const auto launched = IosContainerSetup::Launch(options);
    launched.Application->ConfigureContainer();
    const bool drawn =
        ShowUntilFirstFrame(launched.Application->Window(), [&] { launched.Application->Show(); });
    auto* root = qobject_cast<brevinkart::RootPage*>(launched.Application->MainPage());
    ReportAndEnd(drawn && root && root->DetailNavigation() &&
                 qobject_cast<brevinkart::StartPage*>(root->DetailNavigation()->CurrentPage()));
}

// Starts this program in a child mode and answers the time until the child reported its first
// frame, or a negative time when it never did.
double TimeChildLaunchMs(const QStringList& arguments) {
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(arguments);
    QElapsedTimer timer;
    timer.start();
    child.start();
    QByteArray output;
    double elapsed = -1;
    while (child.waitForReadyRead(20000)) {
        output += child.readAllStandardOutput();
        if (output.contains(kFrameLine)) {
            elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            break;
        }
    }
    child.waitForFinished(20000);
    return elapsed;
}

void RunChildLaunches(benchmark::State& state, const QStringList& arguments) {
    for (auto _ : state) {
        const double ms = TimeChildLaunchMs(arguments);
        if (ms < 0) {
            state.SkipWithError("the launched process reported no first frame");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void Launch_BareQuickWindow(benchmark::State& state) {
    RunChildLaunches(state, {QString::fromLatin1(kChildOption) + QStringLiteral("bare")});
}

void Launch_StartPageFirstFrame(benchmark::State& state) {
    static testsupport::SampleServiceProcess service;
    static testsupport::TempFolder data;
    const QStringList arguments{QString::fromLatin1(kChildOption) + QStringLiteral("app"),
                                service.BaseUrl().toString(), data.Path()};
    // The first launch on a new data folder creates the database: not the launch measured here.
    static const bool prepared = TimeChildLaunchMs(arguments) >= 0;
    if (!prepared) {
        state.SkipWithError("the app's first launch reported no first frame");
        return;
    }
    RunChildLaunches(state, arguments);
}

BENCHMARK(Launch_BareQuickWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Launch_StartPageFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    if (argc >= 2 && std::strncmp(argv[1], kChildOption, std::strlen(kChildOption)) == 0) {
        const char* mode = argv[1] + std::strlen(kChildOption);
        if (std::strcmp(mode, "bare") == 0) RunBareWindow(1, argv);
        if (std::strcmp(mode, "app") == 0 && argc >= 4)
            RunApp(1, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        return 2;
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
