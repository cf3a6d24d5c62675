// The benchmark program's main: child modes first, then the application
// object, then every benchmark the command line selects. Exits with 1 when a
// benchmark reported an error, so the build's smoke run fails on it.
#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"

namespace benchsupport {

namespace {

std::map<std::string, ChildMain>& ChildModes() {
    static std::map<std::string, ChildMain> modes;
    return modes;
}

constexpr const char* kChildOption = "--bench-child=";

// The console's table, counting the runs that ended in an error.
class ErrorCountingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports)
            if (run.error_occurred) ++errors;
        ConsoleReporter::ReportRuns(reports);
    }
    int errors = 0;
};

}  // namespace

bool SmokeRun() {
    static const bool smoke = !qEnvironmentVariableIsEmpty("BREVINKART_BENCH_SMOKE");
    return smoke;
}

bool SpinUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
    QElapsedTimer clock;
    clock.start();
    // Wakes the loop now and then, so that the limit is looked at.
    QTimer wake;
    wake.start(100);
    while (!condition()) {
        if (clock.elapsed() > std::chrono::milliseconds(limit).count()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool RegisterChildMode(const char* name, ChildMain run) {
    ChildModes()[name] = run;
    return true;
}

}  // namespace benchsupport

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    const std::size_t optionLength = std::strlen(benchsupport::kChildOption);
    if (argc >= 2 && std::strncmp(argv[1], benchsupport::kChildOption, optionLength) == 0) {
        const auto mode = benchsupport::ChildModes().find(argv[1] + optionLength);
        if (mode == benchsupport::ChildModes().end()) return 2;
        // The child sees the program's name followed by the mode's own arguments.
        argv[1] = argv[0];
        mode->second(argc - 1, argv + 1);
        return 2;
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::ErrorCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.errors == 0 ? 0 : 1;
}
