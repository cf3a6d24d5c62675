#pragma once

#include <QMetaType>
#include <QNetworkReply>
#include <QString>
#include <stdexcept>

#include "core/services/ServiceException.h"

namespace brevinkart {

// The web service answered, but with a status that is not a success: the
// request's record could not be provided. Status() is the HTTP status.
class ApiStatusException : public ServiceException {
public:
    ApiStatusException(int status, QString path, QMetaType about);

    int Status() const { return status_; }
    const QString& Path() const { return path_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    int status_;
    QString path_;
    std::string message_;
};

// The request did not get an answer: no network, host not found, refused,
// or the time-out ran out (TimedOut()).
class ApiTransportException : public std::runtime_error {
public:
    ApiTransportException(QNetworkReply::NetworkError error, const QString& message, bool timedOut);

    QNetworkReply::NetworkError Error() const { return error_; }
    bool TimedOut() const { return timedOut_; }

private:
    QNetworkReply::NetworkError error_;
    bool timedOut_;
};

}  // namespace brevinkart
