/*
 * Supplies a region row's icon address, checked against the disk, or its fallback text.
 */
#include "app/pages/RegionIcons.h"

#include <QFile>

#include "app/shell/IconFiles.h"

namespace brevinkart {

QUrl RegionIconUrl(const QString& fileName) {
    if (fileName.isEmpty() || !QFile::exists(IconFiles::Path(fileName))) return {};
    return IconFiles::Url(fileName);
}

// Without a hyphen the whole text comes back: "FI" stays "FI".
QString RegionCodeText(const QString& culture) { return culture.section(QLatin1Char('-'), -1); }

}  // namespace brevinkart
