#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace journeys {

// A loopback stand-in between the app and the web service, on the UI thread of the process that
// runs the app: it passes every request through to the service, or stands for a service that is
// stopped (connections refused), broken (every request answered 500) or too slow (requests read and
// never answered). It keeps the request line of every request it sees ("GET /products?q=..."), so
// a journey can say what the app asked for.
class ServiceSwitch : public QObject {
    Q_OBJECT
public:
    enum class Mode { Pass, Refuse, Fail, Hang };

    // Listens on a free loopback port and passes requests to `service`.
    explicit ServiceSwitch(QUrl service, QObject* parent = nullptr);
    ~ServiceSwitch() override;

    // http://127.0.0.1:PORT/, the address the app is given.
    QUrl BaseUrl() const;
    Mode CurrentMode() const { return mode_; }
    // Takes effect for the next connection: the connections open now are dropped, as when a service
    // goes down or comes back. Back to Pass listens again on the same port.
    void SetMode(Mode mode);

    // The request lines seen so far, in order, whatever the mode.
    QStringList Requests() const { return requests_; }
    // Those whose path starts with `prefix` ("/products").
    QStringList RequestsTo(const QString& prefix) const;

private:
    struct Connection;
    void Accept();
    void OnClientData(Connection* connection);
    void Drop(Connection* connection);
    void DropAll();
    void Listen();

    QUrl service_;
    quint16 port_ = 0;
    Mode mode_ = Mode::Pass;
    QTcpServer server_;
    QList<Connection*> connections_;
    QStringList requests_;
};

}  // namespace journeys
