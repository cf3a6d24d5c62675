#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <memory>

#include "core/entities/DataRecord04.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// A fetched list with the moment it was fetched, stored whole in the object cache.
struct TimestampedList {
    Q_GADGET
    Q_PROPERTY(QDateTime Timestamp MEMBER Timestamp)
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::DataRecord04>> Items MEMBER Items)

public:
    // The earliest date-time: a container nobody filled is always stale.
    QDateTime Timestamp = QDateTime(QDate(1, 1, 1), QTime(0, 0));
    QList<std::shared_ptr<DataRecord04>> Items;
};

TOOLKIT_JSON_RECORD(TimestampedList)

}  // namespace brevinkart
