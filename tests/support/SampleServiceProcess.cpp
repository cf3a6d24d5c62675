/*
 * Launches the sample service for a test and ties its life to the object. The constructor blocks
 * until the service has printed its port, which `BaseUrl` then builds on; stopping also collects
 * the log.
 */
#include "tests/support/SampleServiceProcess.h"

#include <QFileInfo>
#include <stdexcept>

namespace testsupport {

QString SampleServiceProcess::BinaryPath() {
    QString build = qEnvironmentVariable("BREVINKART_BUILD_DIR");
    if (build.isEmpty()) build = QStringLiteral(BREVINKART_BINARY_DIR);
    return build + QStringLiteral("/sample-service/sample-service");
}

SampleServiceProcess::SampleServiceProcess(QStringList extraArguments) {
    const QString binary = BinaryPath();
    if (!QFileInfo::exists(binary))
        throw std::runtime_error("SampleServiceProcess: no binary at " + binary.toStdString());
    process_.setProgram(binary);
    // Port 0 asks the system for a free port, so the real number has to be read back from the
    // output below.
    process_.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + extraArguments);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start();
    if (!process_.waitForStarted(10000)) throw std::runtime_error("SampleServiceProcess: did not start");
    // The first line of stdout is the bound port. A sanitized service on a busy machine may take a
    // good while to load its catalogue; an ended process answers at once.
    while (!process_.canReadLine()) {
        // The limit applies to each wait, not to the whole loop. A throw here skips this class's
        // destructor, but the QProcess member's own destructor still kills the child.
        if (!process_.waitForReadyRead(120000)) throw std::runtime_error("SampleServiceProcess: no port reported");
    }
    bool ok = false;
    port_ = process_.readLine().trimmed().toInt(&ok);
    if (!ok || port_ <= 0) throw std::runtime_error("SampleServiceProcess: bad port line");
}

SampleServiceProcess::~SampleServiceProcess() { StopAndReadLog(); }

QUrl SampleServiceProcess::BaseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_)); }

// Can be called again, as the destructor does: reading drains stderr, so a later call gets only
// what is left.
QByteArray SampleServiceProcess::StopAndReadLog() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    return process_.readAllStandardError();
}

}  // namespace testsupport
