#pragma once

#include <QJsonValue>
#include <QObject>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// Exchanged with the web service and carried as received.
struct DataRecord05 {
    Q_GADGET
    Q_PROPERTY(QJsonValue Info1 MEMBER Info1)
    Q_PROPERTY(QJsonValue Info2 MEMBER Info2)
    Q_PROPERTY(int Number1 MEMBER Number1)

public:
    QJsonValue Info1 = QJsonValue::Null;
    QJsonValue Info2 = QJsonValue::Null;
    int Number1 = 0;
};

TOOLKIT_JSON_RECORD(DataRecord05)

}  // namespace brevinkart
