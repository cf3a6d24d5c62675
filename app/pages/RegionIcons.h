#pragma once

#include <QString>
#include <QUrl>

namespace brevinkart {

// The address of a region's icon among the app's icons; empty when the app
// has no such file, so that the list shows the region's code instead of a
// picture that cannot load.
QUrl RegionIconUrl(const QString& fileName);

// The region part of a culture name ("sv-FI" -> "FI"), shown where the region
// has no icon.
QString RegionCodeText(const QString& culture);

}  // namespace brevinkart
