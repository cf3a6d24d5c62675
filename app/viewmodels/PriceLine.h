#pragma once

#include <QMetaType>

namespace brevinkart {

// A quantity and the price of one piece at that quantity.
struct PriceLine {
    Q_GADGET
    Q_PROPERTY(int Quantity MEMBER Quantity)
    Q_PROPERTY(double UnitPrice MEMBER UnitPrice)

public:
    int Quantity = 0;
    double UnitPrice = 0;

    bool operator==(const PriceLine&) const = default;
};

}  // namespace brevinkart

Q_DECLARE_METATYPE(brevinkart::PriceLine)
