#include "ios/EarlierDataLocations.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/services/StorageSetup.h"

namespace brevinkart::ios {

namespace {

Q_LOGGING_CATEGORY(lcStorage, "brevinkart.ios.storage")

// The files SQLite keeps beside a database in WAL mode; moved before the database itself.
const QString kCompanions[] = {QStringLiteral("-wal"), QStringLiteral("-shm")};

// The organisation Qt files settings under when the application names none.
const QString kNoOrganisation = QStringLiteral("Unknown Organization");

// Folds the WAL into the database file and leaves it in rollback-journal mode, so the file alone
// holds every row. Switching out of WAL needs the only connection to the file: while another app
// has it open this fails at once (no busy wait) instead of moving a file in use.
void FoldIn(const QString& path) {
    SQLite::Database database(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE);
    database.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    SQLite::Statement mode(database, "PRAGMA journal_mode=DELETE");
    if (!mode.executeStep() || mode.getColumn(0).getString() != "delete")
        throw std::runtime_error("another connection has it open");
}

// Renames every (from, to) pair in order; on a failure renames back what was moved and throws.
void RenameAll(const std::vector<std::pair<QString, QString>>& moves) {
    std::vector<std::pair<QString, QString>> done;
    for (const auto& [from, to] : moves) {
        if (QFile::rename(from, to)) {
            done.emplace_back(from, to);
            continue;
        }
        const QString reason = QStringLiteral("%1 cannot be moved to %2").arg(from, to);
        for (auto it = done.rbegin(); it != done.rend(); ++it) QFile::rename(it->second, it->first);
        throw std::runtime_error(reason.toStdString());
    }
}

}  // namespace

QString EarlierDataLocations::DatabasePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(StorageSetup::DatabaseFileName);
}

QString EarlierDataLocations::MoveDatabase(const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty() || QFileInfo(from) == QFileInfo(to) || !QFileInfo::exists(from)) return to;
    if (QFileInfo::exists(to)) {
        qCWarning(lcStorage) << "A database is in both" << from << "and" << to << "; the app uses" << to
                             << "and leaves the other where it is";
        return to;
    }
    try {
        if (!QDir().mkpath(QFileInfo(to).path())) throw std::runtime_error("its folder cannot be created");
        FoldIn(from);
        // Left behind by no database at `to`; a WAL of another file must not meet this one.
        for (const QString& companion : kCompanions) QFile::remove(to + companion);
        std::vector<std::pair<QString, QString>> moves;
        for (const QString& companion : kCompanions)
            if (QFileInfo::exists(from + companion)) moves.emplace_back(from + companion, to + companion);
        moves.emplace_back(from, to);
        RenameAll(moves);
    } catch (const std::exception& error) {
        qCWarning(lcStorage) << "The database stays in" << from << "; it could not be moved to" << to << ":"
                             << error.what();
        return from;
    }
    qCInfo(lcStorage) << "The database moved from" << from << "to" << to;
    return to;
}

void EarlierDataLocations::MoveSettings() {
    if (QCoreApplication::organizationName().isEmpty()) return;
    QString file;
    {
        const QSettings earlier(QSettings::UserScope, kNoOrganisation, QCoreApplication::applicationName());
        const QStringList keys = earlier.allKeys();
        if (keys.isEmpty()) return;
        QSettings own;
        // Settings the app wrote in its own place are newer: the earlier file is left alone.
        if (!own.allKeys().isEmpty()) return;
        for (const QString& key : keys) own.setValue(key, earlier.value(key));
        own.sync();
        if (own.status() != QSettings::NoError) {
            qCWarning(lcStorage) << "The settings of" << earlier.fileName() << "could not be copied to"
                                 << own.fileName();
            return;
        }
        qCInfo(lcStorage) << "The settings moved from" << earlier.fileName() << "to" << own.fileName();
        file = earlier.fileName();
    }
    QFile::remove(file);
    // The folder is shared by every app that names no organisation: removed only when empty.
    QDir().rmdir(QFileInfo(file).path());
}

}  // namespace brevinkart::ios
