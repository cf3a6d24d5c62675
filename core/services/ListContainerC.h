#pragma once

#include <QJsonValue>
#include <QObject>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// Three values held for their owner and stored with it in the object cache; kept as JSON so that
// whatever the owner puts in reads back the same.
struct ListContainerC {
    Q_GADGET
    Q_PROPERTY(QJsonValue First MEMBER First)
    Q_PROPERTY(QJsonValue Second MEMBER Second)
    Q_PROPERTY(QJsonValue Third MEMBER Third)

public:
    QJsonValue First = QJsonValue::Null;
    QJsonValue Second = QJsonValue::Null;
    QJsonValue Third = QJsonValue::Null;
};

TOOLKIT_JSON_RECORD(ListContainerC)

}  // namespace brevinkart
