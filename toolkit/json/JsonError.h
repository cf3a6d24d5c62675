#pragma once

#include <QString>
#include <stdexcept>

namespace toolkit {

// A JSON text that cannot be read as the requested type, or a value that
// cannot be written. Path() names the failing value from the root, in the
// form `Items[3].Price.Amount` (empty for the root itself); Reason() says what
// was wrong. what() holds both, ready for a log line or an error report.
class JsonError : public std::runtime_error {
public:
    JsonError(QString path, QString reason)
        : std::runtime_error(Compose(path, reason).toStdString()), path_(std::move(path)), reason_(std::move(reason)) {}

    const QString& Path() const { return path_; }
    const QString& Reason() const { return reason_; }

private:
    static QString Compose(const QString& path, const QString& reason) {
        return path.isEmpty() ? reason : path + QStringLiteral(": ") + reason;
    }

    QString path_;
    QString reason_;
};

}  // namespace toolkit
