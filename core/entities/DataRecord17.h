#pragma once

#include <QObject>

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

}  // namespace brevinkart
