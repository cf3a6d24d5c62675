/*
 * Runs the sample web service as a console process: it reads its settings, binds a local port,
 * prints that port and serves until SIGINT or SIGTERM arrives. The main thread stays inside
 * Listen() while a second thread waits for the signal and calls Stop(), which lets Listen()
 * return. Bad settings end the process with 2, a port that cannot be bound with 1, and help or a
 * finished run with 0.
 */
#include <pthread.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "sample-service/SampleService.h"

namespace {

void PrintUsage() {
    std::printf(
        "usage: sample-service [--port N] [--data DIR] [--api-key KEY] [--min-version V]\n"
        "  --port N       port on 127.0.0.1 (0 picks a free one; it is printed on the first line)\n"
        "  --data DIR     folder of the sample data (default: the bundled sample data)\n"
        "  --api-key KEY  the key every call must carry (default: BREVINKART_API_KEY, else the built-in one)\n"
        "  --min-version V  the lowest app version that starts without updating, major.minor[.patch]\n"
        "                 (default: the app's own version, %s)\n",
        brevinkart::sample::SampleService::kDefaultMinimumVersion);
}

}  // namespace

int main(int argc, char* argv[]) {
    int port = 0;
    QString data = QStringLiteral(BREVINKART_SAMPLE_DATA_DIR);
    std::string apiKey = brevinkart::sample::SampleService::kDefaultApiKey;
    QString minimumVersion = QLatin1String(brevinkart::sample::SampleService::kDefaultMinimumVersion);
    // Read before the arguments, so --api-key wins over the environment. A variable that is set
    // but empty leaves the built-in key in place.
    if (const char* key = std::getenv("BREVINKART_API_KEY"); key && *key) apiKey = key;
    // An option given last without its value fails the `i + 1 < argc` test and ends in the
    // unknown-argument branch.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            // `end` must reach the end of the text, so 80a is refused for its trailing letter and
            // 70000 for its range.
            if (*end != '\0' || value < 0 || value > 65535) {
                std::fprintf(stderr, "sample-service: bad port: %s\n", argv[i]);
                return 2;
            }
            port = static_cast<int>(value);
        } else if (arg == "--api-key" && i + 1 < argc) {
            apiKey = argv[++i];
        } else if (arg == "--min-version" && i + 1 < argc) {
            minimumVersion = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--data" && i + 1 < argc) {
            data = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr, "sample-service: unknown argument: %s\n", arg.c_str());
            PrintUsage();
            return 2;
        }
    }
    if (!QDir(data).exists()) {
        std::fprintf(stderr, "sample-service: no data folder: %s\n", qPrintable(data));
        return 2;
    }

    // SIGINT and SIGTERM are taken by a watcher thread, so the server stops
    // cleanly instead of being torn down inside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit this mask, so it is set before the service or the watcher can start one.
    // With a thread left unblocked, the signal's default action would end the process instead of
    // waking sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    brevinkart::sample::SampleService service(data, apiKey);
    if (!service.SetMinimumVersion(minimumVersion)) {
        std::fprintf(stderr, "sample-service: bad minimum version: %s\n", qPrintable(minimumVersion));
        return 2;
    }
    const int bound = service.Bind(port);
    if (bound < 0) {
        std::fprintf(stderr, "sample-service: cannot bind port %d\n", port);
        return 1;
    }
    // Port 0 is resolved by now, so a caller can read the real port here. The flush matters when
    // stdout is a pipe, which is buffered until the process ends.
    std::printf("%d\n", bound);
    std::fflush(stdout);

    std::thread watcher([&service, stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        service.Stop();
    });

    service.Listen();
    // When the server ended on its own, wake the watcher so it can be joined.
    pthread_kill(watcher.native_handle(), SIGTERM);
    // The watcher holds a reference to `service`, so it has to finish before main returns and
    // destroys it.
    watcher.join();
    std::fprintf(stderr, "sample-service: stopped\n");
    return 0;
}
