#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "core/entities/DataRecord17.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// A shared product list, as posted and as fetched again: the identifier the device generated, the
// entries and the two request context texts at the time of sharing.
struct DataRecord16 {
    Q_GADGET
    Q_PROPERTY(QString ShareId MEMBER ShareId)
    Q_PROPERTY(QString Info2 MEMBER Info2)
    Q_PROPERTY(QJsonValue Info3 MEMBER Info3)
    Q_PROPERTY(QJsonValue Info4 MEMBER Info4)
    Q_PROPERTY(QJsonValue Info5 MEMBER Info5)
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::DataRecord17>> SharedEntries MEMBER SharedEntries)
    Q_PROPERTY(QString ContextTextA MEMBER ContextTextA)
    Q_PROPERTY(QString ContextTextB MEMBER ContextTextB)

public:
    QString ShareId;
    QString Info2;
    QJsonValue Info3 = QJsonValue::Null;
    QJsonValue Info4 = QJsonValue::Null;
    QJsonValue Info5 = QJsonValue::Null;
    QList<std::shared_ptr<DataRecord17>> SharedEntries;
    QString ContextTextA;
    QString ContextTextB;
};

TOOLKIT_JSON_RECORD(DataRecord16)

}  // namespace brevinkart
