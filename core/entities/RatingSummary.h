#pragma once

#include <QObject>

#include "core/entities/FlexibleDoubleConverter.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// A product's average rating; each count of 1 or more gives the product page one more tab.
struct RatingSummary {
    Q_GADGET
    Q_CLASSINFO("JsonConverter:Average", "FlexibleDouble")
    Q_CLASSINFO("JsonConverter:Value2", "FlexibleDouble")
    Q_PROPERTY(double Average MEMBER Average)
    Q_PROPERTY(double Value2 MEMBER Value2)
    Q_PROPERTY(int Count1 MEMBER Count1)
    Q_PROPERTY(int Count2 MEMBER Count2)

public:
    double Average = 0.0;
    double Value2 = 0.0;
    int Count1 = 0;
    int Count2 = 0;
};

TOOLKIT_JSON_RECORD(RatingSummary)

}  // namespace brevinkart
