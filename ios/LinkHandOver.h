#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QLocalServer;

namespace brevinkart::ios {

// One running app per data folder receives the links: a second start hands
// its link over a local socket and exits instead of opening the same database
// a second time.
class LinkHandOver : public QObject {
    Q_OBJECT

public:
    explicit LinkHandOver(QString serverName, QObject* parent = nullptr);
    ~LinkHandOver() override;

    // The socket name for the app whose data lives in `dataFolder`.
    static QString ServerNameFor(const QString& dataFolder);

    enum class Listening {
        Receiving,         // this app receives the links
        RunningElsewhere,  // a running app answered on the socket: it receives them
        Unavailable,       // no socket could be made and nothing answers: nobody receives them
    };

    // Becomes the receiving end unless a running app already is (a socket
    // left behind by an app that ended is taken over). Unavailable is logged.
    Listening Listen();
    // Hands `link` to the app listening on `serverName`; answers whether it
    // took it within `timeoutMs`.
    static bool HandOver(const QString& serverName, const QUrl& link, int timeoutMs = 3000);

Q_SIGNALS:
    void linkReceived(const QUrl& link);

private:
    void OnConnection();

    QString serverName_;
    QLocalServer* server_ = nullptr;
};

}  // namespace brevinkart::ios
