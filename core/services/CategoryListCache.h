#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <memory>

#include "core/entities/CategoryEntry.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// The whole category tree as fetched, with the moment it was fetched, stored whole in the object cache.
struct CategoryListCache {
    Q_GADGET
    Q_PROPERTY(QDateTime Timestamp MEMBER Timestamp)
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::CategoryEntry>> Items MEMBER Items)

public:
    // The earliest date-time: a container nobody filled is always stale.
    QDateTime Timestamp = QDateTime(QDate(1, 1, 1), QTime(0, 0));
    QList<std::shared_ptr<CategoryEntry>> Items;
};

TOOLKIT_JSON_RECORD(CategoryListCache)

}  // namespace brevinkart
