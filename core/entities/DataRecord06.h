#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// A stored item; Type 2 marks the entries its list service treats specially, Key identifies one.
struct DataRecord06 {
    Q_GADGET
    Q_PROPERTY(QJsonValue Info1 MEMBER Info1)
    Q_PROPERTY(QJsonValue Info2 MEMBER Info2)
    Q_PROPERTY(int Type MEMBER Type)
    Q_PROPERTY(QString Key MEMBER Key)
    Q_PROPERTY(QJsonValue Info3 MEMBER Info3)
    Q_PROPERTY(bool Flag1 MEMBER Flag1)
    Q_PROPERTY(bool Flag2 MEMBER Flag2)

public:
    QJsonValue Info1 = QJsonValue::Null;
    QJsonValue Info2 = QJsonValue::Null;
    int Type = 0;
    QString Key;
    QJsonValue Info3 = QJsonValue::Null;
    bool Flag1 = false;
    bool Flag2 = false;
};

TOOLKIT_JSON_RECORD(DataRecord06)

}  // namespace brevinkart
