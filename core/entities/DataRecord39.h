#pragma once

#include <QJsonValue>
#include <QObject>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// Exchanged with the web service and carried as received.
struct DataRecord39 {
    Q_GADGET
    Q_PROPERTY(QJsonValue Info1 MEMBER Info1)
    Q_PROPERTY(QJsonValue Info2 MEMBER Info2)

public:
    QJsonValue Info1 = QJsonValue::Null;
    QJsonValue Info2 = QJsonValue::Null;
};

TOOLKIT_JSON_RECORD(DataRecord39)

}  // namespace brevinkart
