#pragma once

#include <QObject>

#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// One entry of a shared product list: a product number and its quantity.
struct DataRecord17 {
    Q_GADGET
    Q_PROPERTY(qint64 ProductId MEMBER ProductId)
    Q_PROPERTY(int Quantity MEMBER Quantity)

public:
    qint64 ProductId = 0;
    int Quantity = 0;
};

TOOLKIT_JSON_RECORD(DataRecord17)

}  // namespace brevinkart
