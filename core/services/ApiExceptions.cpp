#include "core/services/ApiExceptions.h"

namespace brevinkart {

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

}  // namespace brevinkart
