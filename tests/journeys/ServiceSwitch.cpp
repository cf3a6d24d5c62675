/*
 * Stands between the app and the real service as a local TCP relay whose behaviour a journey can
 * switch while it runs. Accept gives each client a Connection holding the mode of that moment; in
 * Pass its bytes travel unchanged both ways, in Fail each whole request gets a 500, and in Refuse
 * the listening port is closed. OnClientData also cuts the client's bytes into requests, so their
 * lines can be asked for later. Drop alone ends a Connection, and SetMode drops them all.
 */
#include "tests/journeys/ServiceSwitch.h"

#include <QHostAddress>
#include <stdexcept>

namespace journeys {

namespace {

const QByteArray kHeaderEnd("\r\n\r\n");
// Content-Length must match the body: "broken today" is 12 bytes.
const QByteArray kFailure(
    "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/plain\r\nContent-Length: 12\r\n"
    "Connection: close\r\n\r\nbroken today");

// The Content-Length of a request's header block; 0 without one.
qint64 BodyLength(const QByteArray& headers) {
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes
    // before the number is read.
    for (const QByteArray& line : headers.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            return line.mid(colon + 1).trimmed().toLongLong();
    }
    return 0;
}

}  // namespace

// Owned through connections_ and deleted in Drop. The sockets are QPointers, which turn null if Qt
// deletes a socket first, hence the checks before use.
struct ServiceSwitch::Connection {
    QPointer<QTcpSocket> client;
    QPointer<QTcpSocket> upstream;
    QByteArray unsent;   // what the client sent before the service answered the connection
    QByteArray pending;  // what is not yet read as whole requests
    // Body bytes of the current request still to come; at 0, pending starts at a request's header.
    qint64 bodyLeft = 0;
    Mode mode = Mode::Pass;
};

ServiceSwitch::ServiceSwitch(QUrl service, QObject* parent) : QObject(parent), service_(std::move(service)) {
    connect(&server_, &QTcpServer::newConnection, this, &ServiceSwitch::Accept);
    // Port 0 lets the system pick a free one; port_ keeps it so that BaseUrl stays valid when
    // Listen reopens the server.
    if (!server_.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("ServiceSwitch: cannot listen");
    port_ = server_.serverPort();
}

ServiceSwitch::~ServiceSwitch() { DropAll(); }

QUrl ServiceSwitch::BaseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_)); }

QStringList ServiceSwitch::RequestsTo(const QString& prefix) const {
    QStringList matching;
    for (const QString& line : requests_) {
        // From "GET /lists/5" this takes "/lists/5".
        const QString path = line.section(QLatin1Char(' '), 1, 1);
        if (path.startsWith(prefix)) matching.append(line);
    }
    return matching;
}

void ServiceSwitch::SetMode(Mode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    // Open connections keep the mode they were accepted with, so they must go for the new mode to
    // hold.
    DropAll();
    if (mode == Mode::Refuse)
        server_.close();
    else if (!server_.isListening())
        Listen();
}

void ServiceSwitch::Listen() {
    // The port was ours a moment ago; another process taking it in between would be a fluke worth
    // knowing about rather than a silently different address.
    if (!server_.listen(QHostAddress::LocalHost, port_))
        throw std::runtime_error("ServiceSwitch: the port was taken while the service was down");
}

void ServiceSwitch::Accept() {
    // One newConnection signal may stand for several waiting clients.
    while (QTcpSocket* client = server_.nextPendingConnection()) {
        auto* connection = new Connection;
        connection->client = client;
        connection->mode = mode_;
        connections_.append(connection);
        connect(client, &QTcpSocket::readyRead, this, [this, connection] { OnClientData(connection); });
        connect(client, &QTcpSocket::disconnected, this, [this, connection] { Drop(connection); });
        if (connection->mode == Mode::Pass) {
            auto* upstream = new QTcpSocket(this);
            connection->upstream = upstream;
            connect(upstream, &QTcpSocket::connected, this, [connection] {
                if (connection->upstream && !connection->unsent.isEmpty()) {
                    connection->upstream->write(connection->unsent);
                    connection->unsent.clear();
                }
            });
            connect(upstream, &QTcpSocket::readyRead, this, [connection] {
                if (connection->client && connection->upstream)
                    connection->client->write(connection->upstream->readAll());
            });
            connect(upstream, &QTcpSocket::disconnected, this, [connection] {
                if (connection->client) connection->client->disconnectFromHost();
            });
            connect(upstream, &QTcpSocket::errorOccurred, this, [connection](QAbstractSocket::SocketError) {
                if (connection->client) connection->client->disconnectFromHost();
            });
            upstream->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(service_.port()));
        }
        // Data may have arrived before readyRead was connected, so it is read once by hand.
        OnClientData(connection);
    }
}

void ServiceSwitch::OnClientData(Connection* connection) {
    if (!connection->client) return;
    const QByteArray data = connection->client->readAll();
    if (data.isEmpty()) return;
    if (connection->mode == Mode::Pass && connection->upstream) {
        if (connection->upstream->state() == QAbstractSocket::ConnectedState)
            connection->upstream->write(data);
        else
            connection->unsent.append(data);
    }
    // Reads whole requests off the stream, to keep their lines and to answer them when broken.
    connection->pending.append(data);
    for (;;) {
        if (connection->bodyLeft > 0) {
            // With 10 bytes due and 4 pending, 4 are removed and 6 stay due for the next read.
            const qint64 taken = std::min<qint64>(connection->bodyLeft, connection->pending.size());
            connection->pending.remove(0, taken);
            connection->bodyLeft -= taken;
            if (connection->bodyLeft > 0) return;
            // A failing request is answered only once its body has been read in full.
            if (connection->mode == Mode::Fail) {
                connection->client->write(kFailure);
                connection->client->disconnectFromHost();
                return;
            }
            continue;
        }
        const qsizetype end = connection->pending.indexOf(kHeaderEnd);
        // An incomplete header stays in pending until more data arrives.
        if (end < 0) return;
        const QByteArray headers = connection->pending.left(end);
        connection->pending.remove(0, end + kHeaderEnd.size());
        const qsizetype lineEnd = headers.indexOf("\r\n");
        const QByteArray requestLine = lineEnd < 0 ? headers : headers.left(lineEnd);
        // "GET /path HTTP/1.1" is kept without the protocol.
        requests_.append(QString::fromLatin1(requestLine).section(QLatin1Char(' '), 0, 1));
        connection->bodyLeft = BodyLength(headers);
        if (connection->bodyLeft == 0 && connection->mode == Mode::Fail) {
            connection->client->write(kFailure);
            connection->client->disconnectFromHost();
            return;
        }
    }
}

void ServiceSwitch::Drop(Connection* connection) {
    // A second call for the same connection ends here, before the pointer is used.
    if (!connections_.removeOne(connection)) return;
    if (connection->upstream) {
        // Disconnected first, because abort() can emit disconnected at once and its handler would
        // use this connection. deleteLater, because Drop may be running inside a signal of the
        // socket.
        connection->upstream->disconnect(this);
        connection->upstream->abort();
        connection->upstream->deleteLater();
    }
    if (connection->client) {
        connection->client->disconnect(this);
        connection->client->abort();
        connection->client->deleteLater();
    }
    delete connection;
}

void ServiceSwitch::DropAll() {
    // A copy, since Drop removes from connections_ during the loop.
    const auto all = connections_;
    for (Connection* connection : all) Drop(connection);
}

}  // namespace journeys
