#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ios/services/LoadCancellation.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace brevinkart {
class BoundedReply;
}

namespace brevinkart::ios {

// A download that did not deliver a body: no connection, an error status, a
// body cut off or larger than kMaxBodyBytes.
class ImageDownloadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A load given up because its caller cancelled it.
class ImageLoadCancelled : public std::runtime_error {
public:
    ImageLoadCancelled() : std::runtime_error("The image load was cancelled") {}
};

// Downloads image bodies on the network manager, at most kSlots at a time in
// the whole process: every downloader takes its slots from one process-wide
// pool, so more downloaders never mean more parallel downloads. Nothing waits
// on a thread for a slot; a request queues until one is free.
//
// One address is downloaded once however many callers ask for it while it
// runs: they all wait for that download and get its outcome. A caller that
// cancels leaves the others waiting; when the last one cancels, the download
// is aborted (or leaves the queue) and its slot goes to the next request.
//
// UI thread only (the thread of the network manager).
class IosThrottledDownloader : public QObject {
    Q_OBJECT

public:
    static constexpr int kSlots = 10;
    static constexpr qint64 kMaxBodyBytes = 16 * 1024 * 1024;

    struct Outcome {
        QByteArray Body;
        QString Error;  // empty on success
        bool Cancelled = false;
        bool Succeeded() const { return !Cancelled && Error.isEmpty(); }
    };
    using Handler = std::function<void(const Outcome&)>;

    // The manager must outlive the downloader.
    explicit IosThrottledDownloader(QNetworkAccessManager* manager, QObject* parent = nullptr);
    // Aborts what it runs; the waiters are told they were cancelled.
    ~IosThrottledDownloader() override;

    // Asks for the body at `address`; `done` is called exactly once, with the
    // outcome (also when the request is cancelled). Returns the ticket to cancel with.
    quint64 Request(const QUrl& address, Handler done);
    // Cancels one request: its handler is called with Cancelled. An unknown or
    // finished ticket is ignored.
    void Cancel(quint64 ticket);

    // The awaitable form: the body, ImageDownloadError, or ImageLoadCancelled
    // once `cancellation` is cancelled.
    QCoro::Task<QByteArray> Download(QUrl address, std::shared_ptr<LoadCancellation> cancellation = nullptr);

    // Downloads running in the whole process (at most kSlots).
    static int RunningDownloads();
    // Downloads of this downloader that wait for a slot.
    int QueuedDownloads() const;

private:
    struct Pending;

    void Start(const QString& key);
    void Finish(const QString& key);
    void Drop(std::map<QString, std::shared_ptr<Pending>>::iterator it);

    QPointer<QNetworkAccessManager> manager_;
    std::map<QString, std::shared_ptr<Pending>> pending_;  // by the address's encoded text
};

}  // namespace brevinkart::ios
