#pragma once

#include <SQLiteCpp/Exception.h>

#include <QString>

namespace toolkit::sqlite {

// A failure of SQLite on an open database file (a malformed image, a file
// that cannot be written, a lock held past the busy time-out, a constraint).
// The message names the file and, where the failing work was about one key,
// that key; never a stored value. It is an SQLite::Exception, so the result
// code (getErrorCode(), e.g. SQLITE_CONSTRAINT) is there for callers that
// tell failures apart.
class StorageError : public SQLite::Exception {
public:
    StorageError(const QString& databasePath, const QString& key, int resultCode, int extendedResultCode,
                 const QString& reason)
        : SQLite::Exception(Compose(databasePath, key, reason).toStdString(), resultCode),
          databasePath_(databasePath),
          key_(key),
          extendedResultCode_(extendedResultCode),
          reason_(reason) {}

    const QString& DatabasePath() const { return databasePath_; }
    // Null when the failing work was not about one key.
    const QString& Key() const { return key_; }
    int ResultCode() const { return getErrorCode(); }
    int ExtendedResultCode() const { return extendedResultCode_; }
    // SQLite's own text ("database disk image is malformed").
    const QString& Reason() const { return reason_; }

private:
    static QString Compose(const QString& path, const QString& key, const QString& reason) {
        return key.isNull() ? QStringLiteral("Storage failed in the database file %1: %2").arg(path, reason)
                            : QStringLiteral("Storage failed in the database file %1 for the key \"%2\": %3")
                                  .arg(path, key, reason);
    }

    QString databasePath_;
    QString key_;
    int extendedResultCode_;
    QString reason_;
};

}  // namespace toolkit::sqlite
