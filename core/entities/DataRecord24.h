#pragma once

#include <QJsonValue>
#include <QObject>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// Exchanged with the web service and carried as received.
struct DataRecord24 {
    Q_GADGET
    Q_PROPERTY(int Number1 MEMBER Number1)
    Q_PROPERTY(QJsonValue Info1 MEMBER Info1)

public:
    int Number1 = 0;
    QJsonValue Info1 = QJsonValue::Null;
};

TOOLKIT_JSON_RECORD(DataRecord24)

}  // namespace brevinkart
