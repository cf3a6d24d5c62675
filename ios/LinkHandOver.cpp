#include "ios/LinkHandOver.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>

namespace brevinkart::ios {

namespace {
Q_LOGGING_CATEGORY(lcHandOver, "brevinkart.ios.linkhandover")

// A link is one line; anything longer than this is not one of ours.
constexpr qint64 kMaxLinkBytes = 4096;
}  // namespace

LinkHandOver::LinkHandOver(QString serverName, QObject* parent) : QObject(parent), serverName_(std::move(serverName)) {}

LinkHandOver::~LinkHandOver() = default;

QString LinkHandOver::ServerNameFor(const QString& dataFolder) {
    const QByteArray hash = QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("brevinkart-") + QString::fromLatin1(hash.left(16));
}

LinkHandOver::Listening LinkHandOver::Listen() {
    if (server_) return Listening::Receiving;
    // Listening would take the name even from a running app (with access options the socket is
    // made aside and renamed into place), so first ask whether one answers there.
    {
        QLocalSocket probe;
        probe.connectToServer(serverName_);
        if (probe.waitForConnected(500)) return Listening::RunningElsewhere;
    }
    auto* server = new QLocalServer(this);
    // Only this user's processes may hand links over.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverName_)) {
        // Left behind by an app that did not end cleanly.
        QLocalServer::removeServer(serverName_);
        if (!server->listen(serverName_)) {
            qCWarning(lcHandOver) << "cannot receive links:" << server->errorString();
            delete server;
            return Listening::Unavailable;
        }
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &LinkHandOver::OnConnection);
    return Listening::Receiving;
}

void LinkHandOver::OnConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxLinkBytes) socket->abort();
                return;
            }
            const QByteArray line = socket->readLine(kMaxLinkBytes).trimmed();
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            const QUrl link(QString::fromUtf8(line), QUrl::StrictMode);
            if (link.isValid()) Q_EMIT linkReceived(link);
        });
    }
}

bool LinkHandOver::HandOver(const QString& serverName, const QUrl& link, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(link.toString(QUrl::FullyEncoded).toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    return socket.waitForReadyRead(timeoutMs) && socket.readLine().trimmed() == "ok";
}

}  // namespace brevinkart::ios
