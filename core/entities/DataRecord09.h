#pragma once

#include <QJsonValue>
#include <QObject>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// Exchanged with the web service and carried as received.
struct DataRecord09 {
    Q_GADGET
    Q_PROPERTY(QJsonValue Info1 MEMBER Info1)
    Q_PROPERTY(qint64 Number1 MEMBER Number1)

public:
    QJsonValue Info1 = QJsonValue::Null;
    qint64 Number1 = 0;
};

TOOLKIT_JSON_RECORD(DataRecord09)

}  // namespace brevinkart
