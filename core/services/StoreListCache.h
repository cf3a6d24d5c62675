#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <memory>

#include "core/entities/GeoCoordinate.h"
#include "core/entities/Store.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// The fetched store list with the moment it was fetched and the last position shown on the store map.
struct StoreListCache {
    Q_GADGET
    Q_PROPERTY(QDateTime Timestamp MEMBER Timestamp)
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::Store>> Items MEMBER Items)
    Q_PROPERTY(brevinkart::GeoCoordinate Position MEMBER Position)

public:
    QDateTime Timestamp = QDateTime(QDate(1, 1, 1), QTime(0, 0));
    QList<std::shared_ptr<Store>> Items;
    GeoCoordinate Position;  // (0, 0) until the map reports one
};

TOOLKIT_JSON_RECORD(StoreListCache)

}  // namespace brevinkart
