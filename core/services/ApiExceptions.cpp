/*
 * Builds the texts of failed web service calls. A bad status keeps its text in a member of its
 * own, while transport failures hand theirs to std::runtime_error. An oversized reply counts as a
 * cancelled transfer, not as a time-out.
 */
#include "core/services/ApiExceptions.h"

namespace brevinkart {

// The message reads path_, not the moved-from parameter; path_ is declared before message_ and so
// is initialized first. The query is cut off: products/7?store=2 shows as products/7.
ApiStatusException::ApiStatusException(int status, QString path, QMetaType about)
    : ServiceException(about, {}),
      status_(status),
      path_(std::move(path)),
      message_(QStringLiteral("The web service answered %1 for %2 (%3).")
                   .arg(status)
                   .arg(path_.section(QLatin1Char('?'), 0, 0))
                   .arg(QString::fromUtf8(ServiceException::what()))
                   .toStdString()) {}

ApiTransportException::ApiTransportException(QNetworkReply::NetworkError error, const QString& message, bool timedOut)
    : std::runtime_error((timedOut ? QStringLiteral("The web service did not answer in time.")
                                   : QStringLiteral("The web service cannot be reached: %1").arg(message))
                             .toStdString()),
      error_(error),
      timedOut_(timedOut) {}

ApiTransportException::ApiTransportException(QNetworkReply::NetworkError error, const std::string& whole)
    : std::runtime_error(whole), error_(error), timedOut_(false) {}

// The limit is shown in whole KiB, rounded down: 1536 bytes read as 1.
ReplyTooLargeException::ReplyTooLargeException(qint64 limitBytes)
    : ApiTransportException(QNetworkReply::OperationCanceledError,
                            QStringLiteral("The web service's reply is larger than the %1 KiB this call reads.")
                                .arg(limitBytes / 1024)
                                .toStdString()),
      limitBytes_(limitBytes) {}

}  // namespace brevinkart
