/*
 * Plain data that is read and written through its Qt properties; nothing here compares the two
 * dates with each other or with the clock.
 */
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// An item that is valid from ValidFrom to ValidTo.
struct TimeLimitedItem {
    Q_GADGET
    Q_PROPERTY(QString Info1 MEMBER Info1)
    Q_PROPERTY(int Number1 MEMBER Number1)
    Q_PROPERTY(qint64 Number2 MEMBER Number2)
    Q_PROPERTY(int Number3 MEMBER Number3)
    Q_PROPERTY(QString Info2 MEMBER Info2)
    Q_PROPERTY(QDateTime ValidFrom MEMBER ValidFrom)
    Q_PROPERTY(QDateTime ValidTo MEMBER ValidTo)

public:
    QString Info1;
    int Number1 = 0;
    qint64 Number2 = 0;
    int Number3 = 0;
    QString Info2;
    // Both dates start as null QDateTime values, so isValid() is false until they are set.
    QDateTime ValidFrom;
    QDateTime ValidTo;
};

TOOLKIT_JSON_RECORD(TimeLimitedItem)

}  // namespace brevinkart
