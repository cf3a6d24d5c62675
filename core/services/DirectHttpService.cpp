/*
 * Downloads one document per call: the address is checked, the GET is sent, and the coroutine
 * waits for the reply with a time limit. Failures are then sorted into size, time-out, transport
 * and status errors before the body is handed out, and the order of those checks decides which
 * exception the caller sees.
 */
#include "core/services/DirectHttpService.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>
#include <stdexcept>

#include "core/services/ApiExceptions.h"
#include "core/services/BoundedReply.h"

namespace brevinkart {

namespace {

// Hands the reply back to Qt however the download ends.
struct ReplyGuard {
    // Becomes null if the reply is deleted elsewhere, so the destructor does not touch a dead
    // object.
    QPointer<QNetworkReply> reply;
    ~ReplyGuard() {
        if (reply) reply->deleteLater();
    }
};

}  // namespace

DirectHttpService::DirectHttpService() = default;

QCoro::Task<QByteArray> DirectHttpService::DownloadAsync(QString address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw std::invalid_argument("Only complete http and https addresses can be downloaded");

    QNetworkRequest request(url);
    // Never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Declared before the BoundedReply, so it is destroyed after it and the reply outlives its
    // user.
    ReplyGuard guard;
    guard.reply = manager_.get(request);
    BoundedReply bounded(guard.reply.data(), kDownloadLimitBytes);
    const bool finished = co_await qCoro(guard.reply.data()).waitForFinished(timeout_);
    QNetworkReply* reply = guard.reply.data();
    // The reply can vanish during the wait, for instance when the manager that owns it is
    // destroyed, so the pointer is read afresh.
    if (!reply) throw ApiTransportException(QNetworkReply::OperationCanceledError, QStringLiteral("cancelled"), false);
    // Comes before the time-out and transport checks so that an oversized document is reported as
    // such.
    if (bounded.Stopped() == BoundedReply::Stop::TooLarge) throw ReplyTooLargeException(kDownloadLimitBytes);
    if (!finished) {
        reply->abort();
        throw ApiTransportException(QNetworkReply::TimeoutError, QString(), true);
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // Qt's codes below 200 are network and proxy errors; those from 200 up mostly mirror HTTP
    // statuses, so a 404 passes on to the status check. A transfer marked Cut is also judged by
    // its status.
    if (status == 0 || (error != QNetworkReply::NoError && error < 200 && bounded.Stopped() != BoundedReply::Stop::Cut))
        throw ApiTransportException(error, reply->errorString(), false);
    // The query, user info and fragment are removed so that they do not travel in the exception.
    if (status < 200 || status > 299)
        throw ApiStatusException(status, url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment),
                                 QMetaType::fromType<QByteArray>());
    QByteArray document = bounded.TakeBody();
    // Asked again because taking the body can be what reveals that the limit was passed.
    if (bounded.Stopped() == BoundedReply::Stop::TooLarge) throw ReplyTooLargeException(kDownloadLimitBytes);
    co_return document;
}

}  // namespace brevinkart
