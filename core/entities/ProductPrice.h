#pragma once

#include <QMetaType>
#include <QObject>

#include "core/entities/FlexibleDoubleConverter.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// One price of a product; a product carries several, told apart by PriceType.
struct ProductPrice {
    Q_GADGET
    Q_CLASSINFO("JsonConverter:Amount", "FlexibleDouble")
    Q_PROPERTY(int Number MEMBER Number)
    Q_PROPERTY(bool IsActive MEMBER IsActive)
    Q_PROPERTY(double Amount MEMBER Amount)
    Q_PROPERTY(int PriceType MEMBER PriceType)

public:
    int Number = 0;
    bool IsActive = false;
    double Amount = 0.0;
    int PriceType = 0;
};

TOOLKIT_JSON_RECORD(ProductPrice)

}  // namespace brevinkart
