/*
 * Carries a date, raw JSON and several texts, and answers presence tests that are worked out from
 * the texts on each read. Those tests and the date text are read-only properties without fields of
 * their own, so they follow a changed text or date at once.
 */
#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include "core/entities/DomainFormats.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// Dated content with optional texts. Text2 is read back without surrounding blanks; what was set is
// stored unchanged.
struct DataRecord38 {
    Q_GADGET
    Q_PROPERTY(QJsonValue Info1 MEMBER Info1)
    Q_PROPERTY(int Number1 MEMBER Number1)
    Q_PROPERTY(QDateTime Date MEMBER Date)
    Q_PROPERTY(QString Text1 MEMBER Text1)
    Q_PROPERTY(QString Text2 READ GetText2 WRITE SetText2)
    Q_PROPERTY(QString Text3 MEMBER Text3)
    Q_PROPERTY(QString Text4 MEMBER Text4)
    Q_PROPERTY(QJsonValue Info2 MEMBER Info2)
    Q_PROPERTY(QJsonValue Info3 MEMBER Info3)
    Q_PROPERTY(bool HasText1 READ HasText1 STORED false)
    Q_PROPERTY(bool HasText3Or4 READ HasText3Or4 STORED false)
    Q_PROPERTY(bool HasText3 READ HasText3 STORED false)
    Q_PROPERTY(bool HasText4 READ HasText4 STORED false)
    Q_PROPERTY(QString DateText READ DateText STORED false)

public:
    QJsonValue Info1 = QJsonValue::Null;
    int Number1 = 0;
    QDateTime Date;
    QString Text1;
    QString Text3;
    QString Text4;
    QJsonValue Info2 = QJsonValue::Null;
    QJsonValue Info3 = QJsonValue::Null;

    // Null is passed on as null; otherwise "  a " reads as "a" and a text of blanks reads as
    // empty.
    QString GetText2() const { return text2_.isNull() ? text2_ : text2_.trimmed(); }
    void SetText2(const QString& value) { text2_ = value; }

    // Null and empty both count as absent. Nothing is trimmed here, so a text of blanks counts as
    // present.
    bool HasText1() const { return !Text1.isEmpty(); }
    bool HasText3Or4() const { return !Text3.isEmpty() || !Text4.isEmpty(); }
    bool HasText3() const { return !Text3.isEmpty(); }
    bool HasText4() const { return !Text4.isEmpty(); }
    QString DateText() const { return DomainFormats::DateText(Date); }

private:
    QString text2_;
};

TOOLKIT_JSON_RECORD(DataRecord38)

}  // namespace brevinkart
