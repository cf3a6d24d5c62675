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
#include <QFile>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "app/pages/StartPage.h"
#include "app/shell/ui/RootPage.h"
#include "app/shell/ui/ShellApplication.h"
#include "bench/BenchSupport.h"
#include "ios/IosContainerSetup.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/TempFolder.h"
#include "toolkit/ui/NavigationPage.h"

namespace launch_bench {

using brevinkart::ios::IosContainerSetup;

const char* const kChildOption = "--bench-child=";
const char* const kFrameLine = "first-frame";

// Runs `show` and then the event loop until `window` has drawn its first frame (or two minutes
// went by: a bound on a hang). Connected before showing: the first frame may be drawn while the window is shown.
bool ShowUntilFirstFrame(QQuickWindow& window, const std::function<void()>& show) {
    QEventLoop loop;
    bool drawn = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        drawn = true;
        loop.quit();
    });
    show();
    if (!drawn) {
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return drawn;
}

// The process's peak resident memory so far in kilobytes (VmHWM), or -1.
long PeakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The child's report, its first frame and its peak memory by then; the child then ends at once:
// what it would do after is not timed.
[[noreturn]] void ReportAndEnd(bool drawn) {
    if (drawn) std::printf("%s %ld\n", kFrameLine, PeakResidentKb());
    std::fflush(stdout);
    std::_Exit(drawn ? 0 : 1);
}

[[noreturn]] void RunBareWindow(int, char** argv) {
    int applicationArgc = 1;
    QGuiApplication application(applicationArgc, argv);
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
// Arguments: the web service's address, the data folder.
[[noreturn]] void RunApp(int argc, char** argv) {
    if (argc < 3) ReportAndEnd(false);
    const QString apiBase = QString::fromLocal8Bit(argv[1]);
    const QString dataFolder = QString::fromLocal8Bit(argv[2]);
    int applicationArgc = 1;
    QGuiApplication application(applicationArgc, argv);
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

struct ChildLaunch {
    double Milliseconds = -1;  // negative when the child reported no first frame
    long PeakKb = -1;
};

// Starts this program in a child mode and answers the time until the child reported its first
// frame, and the child's peak memory by then.
ChildLaunch TimeChildLaunch(const QStringList& arguments) {
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(arguments);
    QElapsedTimer timer;
    timer.start();
    child.start();
    QByteArray output;
    ChildLaunch launch;
    while (child.waitForReadyRead(120000)) {
        output += child.readAllStandardOutput();
        const qsizetype at = output.indexOf(kFrameLine);
        if (at >= 0) {
            launch.Milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            break;
        }
    }
    // The peak comes on the same line, after the time was taken.
    while (launch.Milliseconds >= 0 && !output.contains('\n') && child.waitForReadyRead(120000))
        output += child.readAllStandardOutput();
    if (launch.Milliseconds >= 0) {
        const QByteArray line = output.mid(output.indexOf(kFrameLine)).split('\n').value(0);
        launch.PeakKb = line.split(' ').value(1).toLong();
    }
    child.waitForFinished(120000);
    return launch;
}

// Times the launches and reports the largest peak memory of them (peak_MB).
void RunChildLaunches(benchmark::State& state, const QStringList& arguments) {
    long peakKb = 0;
    for (auto _ : state) {
        const ChildLaunch launch = TimeChildLaunch(arguments);
        if (launch.Milliseconds < 0) {
            state.SkipWithError("the launched process reported no first frame");
            break;
        }
        peakKb = std::max(peakKb, launch.PeakKb);
        state.SetIterationTime(launch.Milliseconds / 1000.0);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}

void Launch_BareQuickWindow(benchmark::State& state) {
    RunChildLaunches(state, {QString::fromLatin1(kChildOption) + QStringLiteral("bare")});
}

void Launch_StartPageFirstFrame(benchmark::State& state) {
    testsupport::SampleServiceProcess service;
    testsupport::TempFolder data;
    const QStringList arguments{QString::fromLatin1(kChildOption) + QStringLiteral("app"),
                                service.BaseUrl().toString(), data.Path()};
    // The first launch on a new data folder creates the database: not the launch measured here.
    if (TimeChildLaunch(arguments).Milliseconds < 0) {
        state.SkipWithError("the app's first launch reported no first frame");
        return;
    }
    RunChildLaunches(state, arguments);
}

[[maybe_unused]] const bool registered = benchsupport::RegisterChildMode("bare", RunBareWindow) &&
                        benchsupport::RegisterChildMode("app", RunApp);

BENCHMARK(Launch_BareQuickWindow)
    ->UseManualTime()
    ->Iterations(benchsupport::Iterations(10))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Launch_StartPageFirstFrame)
    ->UseManualTime()
    ->Iterations(benchsupport::Iterations(10))
    ->Unit(benchmark::kMillisecond);

}  // namespace launch_bench
