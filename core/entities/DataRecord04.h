#pragma once

#include <QObject>
#include <QString>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// An item of the first cached list, found by Id.
struct DataRecord04 {
    Q_GADGET
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Info1 MEMBER Info1)
    Q_PROPERTY(QString Info2 MEMBER Info2)
    Q_PROPERTY(QString Info3 MEMBER Info3)
    Q_PROPERTY(QString Info4 MEMBER Info4)
    Q_PROPERTY(QString Info5 MEMBER Info5)

public:
    int Id = 0;
    QString Info1;
    QString Info2;
    QString Info3;
    QString Info4;
    QString Info5;
};

TOOLKIT_JSON_RECORD(DataRecord04)

}  // namespace brevinkart
