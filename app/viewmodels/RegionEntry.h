#pragma once

#include <QObject>
#include <QString>

namespace brevinkart {

// One choice of the region list: its display name, the culture it switches
// the app to ("sv-SE") and the file name of its icon.
struct RegionEntry {
    Q_GADGET
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString Culture MEMBER Culture)
    Q_PROPERTY(QString Image MEMBER Image)

public:
    QString Name;
    QString Culture;
    QString Image;

    friend bool operator==(const RegionEntry&, const RegionEntry&) = default;
};

}  // namespace brevinkart
