/*
 * Builds icon addresses by prefixing the bare file name; whether the file exists isn't checked.
 */
#include "app/shell/IconFiles.h"

namespace brevinkart {

QUrl IconFiles::Url(const QString& fileName) { return QUrl(QStringLiteral("qrc:/app/shell/icons/") + fileName); }

QString IconFiles::Path(const QString& fileName) { return QStringLiteral(":/app/shell/icons/") + fileName; }

}  // namespace brevinkart
