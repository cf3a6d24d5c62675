#pragma once

#include <QObject>
#include <QString>

namespace brevinkart {

// A row of the settings table: one typed settings value or whole list per key.
struct SettingsRecord {
    Q_GADGET
    Q_CLASSINFO("PrimaryKey", "Key")
    Q_PROPERTY(QString Key MEMBER Key)
    Q_PROPERTY(QString Value MEMBER Value)

public:
    QString Key;
    QString Value;
};

}  // namespace brevinkart
