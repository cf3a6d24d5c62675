/*
 * Formats a tagged line and picks the Qt severity from its numeric level.
 */
#include "app/shell/AppLog.h"

#include <QLoggingCategory>

namespace brevinkart {

namespace {
Q_LOGGING_CATEGORY(lcAppLog, "brevinkart.app.log")
}  // namespace

void AppLog::Log(int level, const QString& tag, const QString& message) {
    // Both values go into one arg() call, so a "%1" or "%2" inside the tag is left as text and not
    // replaced by the message.
    const QString line = QStringLiteral("[%1] %2").arg(tag, message);
    if (level <= 3) {
        qCDebug(lcAppLog).noquote() << line;
    } else if (level == 4) {
        qCInfo(lcAppLog).noquote() << line;
    } else if (level == 5) {
        qCWarning(lcAppLog).noquote() << line;
    } else {
        qCCritical(lcAppLog).noquote() << line;
    }
}

}  // namespace brevinkart
