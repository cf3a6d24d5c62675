#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>

#include "core/entities/DecimalTextConverter.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// Exchanged with the web service and carried as received. Value1 is an exact base-10 number: it is
// kept as its decimal text so that no digit is lost to a binary double on the way through.
struct DataRecord22 {
    Q_GADGET
    Q_CLASSINFO("JsonConverter:Value1", "DecimalText")
    Q_PROPERTY(int Number1 MEMBER Number1)
    Q_PROPERTY(bool Flag1 MEMBER Flag1)
    Q_PROPERTY(int Number2 MEMBER Number2)
    Q_PROPERTY(int Number3 MEMBER Number3)
    Q_PROPERTY(int Number4 MEMBER Number4)
    Q_PROPERTY(QJsonValue Info1 MEMBER Info1)
    Q_PROPERTY(QJsonValue Info2 MEMBER Info2)
    Q_PROPERTY(QJsonValue Info3 MEMBER Info3)
    Q_PROPERTY(QString Value1 MEMBER Value1)
    Q_PROPERTY(bool Flag2 MEMBER Flag2)

public:
    int Number1 = 0;
    bool Flag1 = false;
    int Number2 = 0;
    int Number3 = 0;
    int Number4 = 0;
    QJsonValue Info1 = QJsonValue::Null;
    QJsonValue Info2 = QJsonValue::Null;
    QJsonValue Info3 = QJsonValue::Null;
    QString Value1 = QStringLiteral("0");
    bool Flag2 = false;
};

TOOLKIT_JSON_RECORD(DataRecord22)

}  // namespace brevinkart
