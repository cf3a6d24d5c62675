/*
 * Joins the writable application data folder with the database file name; the path is only
 * computed, nothing is created.
 */
#include "core/services/StorageSetup.h"

#include <QDir>
#include <QStandardPaths>

namespace brevinkart {

const QString StorageSetup::DatabaseFileName = QStringLiteral("brevinkart.db3");

QString StorageSetup::DefaultDatabasePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(DatabaseFileName);
}

}  // namespace brevinkart
