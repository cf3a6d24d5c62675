/*
 * Carries a date with raw JSON values and derives a display text from the date whenever it is
 * read. The text has no field or setter, so it cannot drift from Date.
 */
#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include "core/entities/DomainFormats.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// Dated content exchanged with the web service; DateText is Date in the domain's date format.
struct DataRecord34 {
    Q_GADGET
    Q_PROPERTY(QJsonValue Info1 MEMBER Info1)
    Q_PROPERTY(QDateTime Date MEMBER Date)
    Q_PROPERTY(QJsonValue Info2 MEMBER Info2)
    Q_PROPERTY(QJsonValue Info3 MEMBER Info3)
    Q_PROPERTY(QJsonValue Info4 MEMBER Info4)
    Q_PROPERTY(QJsonValue Info5 MEMBER Info5)
    Q_PROPERTY(QString DateText READ DateText STORED false)

public:
    QJsonValue Info1 = QJsonValue::Null;
    QDateTime Date;
    QJsonValue Info2 = QJsonValue::Null;
    QJsonValue Info3 = QJsonValue::Null;
    QJsonValue Info4 = QJsonValue::Null;
    QJsonValue Info5 = QJsonValue::Null;

    // An invalid Date, such as that of a new record, gives an empty text.
    QString DateText() const { return DomainFormats::DateText(Date); }
};

TOOLKIT_JSON_RECORD(DataRecord34)

}  // namespace brevinkart
