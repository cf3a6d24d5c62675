#pragma once

#include <QJsonValue>
#include <QObject>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// Exchanged with the web service and carried as received.
struct DataRecord10 {
    Q_GADGET
    Q_PROPERTY(int Number1 MEMBER Number1)
    Q_PROPERTY(QJsonValue Info1 MEMBER Info1)
    Q_PROPERTY(int Number2 MEMBER Number2)

public:
    int Number1 = 0;
    QJsonValue Info1 = QJsonValue::Null;
    int Number2 = 0;
};

TOOLKIT_JSON_RECORD(DataRecord10)

}  // namespace brevinkart
