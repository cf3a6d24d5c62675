#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// A store's hours for one date, which replace the weekly hours of that day.
struct SpecialOpeningHours {
    Q_GADGET
    Q_PROPERTY(QDateTime Date MEMBER Date)
    Q_PROPERTY(QString Note MEMBER Note)
    Q_PROPERTY(QString Hours MEMBER Hours)
    Q_PROPERTY(bool IsClosed MEMBER IsClosed)

public:
    QDateTime Date;  // local date at 00:00; look-ups compare its wall-clock value (Store::SpecialHoursFor)
    QString Note;
    QString Hours;  // "10:00-20:00"
    bool IsClosed = false;
};

TOOLKIT_JSON_RECORD(SpecialOpeningHours)

}  // namespace brevinkart
