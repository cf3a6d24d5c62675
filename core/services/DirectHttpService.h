#pragma once

#include <QNetworkAccessManager>
#include <chrono>

#include "core/services/SingleRequestServices.h"

namespace brevinkart {

// Downloads documents from complete addresses with a network manager of its
// own: none of the web service's headers (its key among them) travel with
// these requests, and the activity flag is left alone. Overlapping downloads
// are fine. Use it on the thread that created it. A document longer than
// kDownloadLimitBytes stops the transfer and fails with
// ReplyTooLargeException; an error body is never taken in full.
class DirectHttpService : public IDirectHttpService {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{60000};
    static constexpr qint64 kDownloadLimitBytes = 32 * 1024 * 1024;

    DirectHttpService();
    QCoro::Task<QByteArray> DownloadAsync(QString address) override;

    // The whole-download time-out (a minute unless changed, e.g. by a test).
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

private:
    QNetworkAccessManager manager_;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
};

}  // namespace brevinkart
