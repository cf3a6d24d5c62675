#pragma once

#include <QList>
#include <QObject>
#include <memory>

#include "core/entities/DataRecord10.h"

namespace brevinkart {

// A product's stock in one store: the stock entries and the stock status
// (0 unknown, 1 in stock, 2 few left, 3 sold out, 4 not sold in this store).
struct ProductStoreData {
    Q_GADGET
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::DataRecord10>> Entries MEMBER Entries)
    Q_PROPERTY(int Status MEMBER Status)

public:
    QList<std::shared_ptr<DataRecord10>> Entries;
    int Status = 0;
};

}  // namespace brevinkart
