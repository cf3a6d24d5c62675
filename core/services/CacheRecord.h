#pragma once

#include <QObject>
#include <QString>
#include <utility>

namespace brevinkart {

// One row of the object cache: the caller's key (compared exactly, case and
// spaces included) and the serializer's text of the stored object.
struct CacheRecord {
    Q_GADGET
    Q_CLASSINFO("PrimaryKey", "Key")
    Q_PROPERTY(QString Key MEMBER Key)
    Q_PROPERTY(QString Value MEMBER Value)

public:
    CacheRecord() = default;
    CacheRecord(QString key, QString value) : Key(std::move(key)), Value(std::move(value)) {}

    QString Key;
    QString Value;
};

}  // namespace brevinkart
