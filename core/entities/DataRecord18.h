#pragma once

#include <QObject>
#include <QString>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// The body of a product posting: the product, a text and the two request context texts.
struct DataRecord18 {
    Q_GADGET
    Q_PROPERTY(qint64 ProductId MEMBER ProductId)
    Q_PROPERTY(QString Payload MEMBER Payload)
    Q_PROPERTY(QString ContextTextA MEMBER ContextTextA)
    Q_PROPERTY(QString ContextTextB MEMBER ContextTextB)

public:
    qint64 ProductId = 0;
    QString Payload;
    QString ContextTextA;
    QString ContextTextB;
};

TOOLKIT_JSON_RECORD(DataRecord18)

}  // namespace brevinkart
