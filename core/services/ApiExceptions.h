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

protected:
    ApiTransportException(QNetworkReply::NetworkError error, const std::string& whole);

private:
    QNetworkReply::NetworkError error_;
    bool timedOut_;
};

// The reply was longer than the call reads: the transfer was cut once it
// passed LimitBytes(), and nothing of it is used.
class ReplyTooLargeException : public ApiTransportException {
public:
    explicit ReplyTooLargeException(qint64 limitBytes);

    qint64 LimitBytes() const { return limitBytes_; }

private:
    qint64 limitBytes_;
};

}  // namespace brevinkart
