#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace testsupport {

// The sample web service run as its own process on a free loopback port, the
// way the app meets it. The binary is found through BREVINKART_BUILD_DIR (set
// by ctest) or the build folder this test program was configured with.
// Stops the process (SIGTERM) with the object.
class SampleServiceProcess {
public:
    explicit SampleServiceProcess(QStringList extraArguments = {});
    ~SampleServiceProcess();
    SampleServiceProcess(const SampleServiceProcess&) = delete;
    SampleServiceProcess& operator=(const SampleServiceProcess&) = delete;

    int Port() const { return port_; }
    // http://127.0.0.1:PORT/
    QUrl BaseUrl() const;

    // Stops the service and returns what it wrote to stderr (its request log).
    QByteArray StopAndReadLog();

    static QString BinaryPath();

private:
    QProcess process_;
    int port_ = -1;
};

}  // namespace testsupport
