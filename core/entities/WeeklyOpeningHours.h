#pragma once

#include <QObject>
#include <QString>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// A store's hours for one weekday; the weekday is the entry's position in the store's list.
struct WeeklyOpeningHours {
    Q_GADGET
    Q_PROPERTY(int Number1 MEMBER Number1)
    Q_PROPERTY(QString Info1 MEMBER Info1)
    Q_PROPERTY(QString Hours MEMBER Hours)
    Q_PROPERTY(bool IsClosed MEMBER IsClosed)

public:
    int Number1 = 0;
    QString Info1;
    QString Hours;  // "10:00-20:00"
    bool IsClosed = false;
};

TOOLKIT_JSON_RECORD(WeeklyOpeningHours)

}  // namespace brevinkart
