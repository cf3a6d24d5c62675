#pragma once

#include <QObject>
#include <QString>

#include "core/entities/FlexibleDoubleConverter.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// The quantity a per-unit price refers to: the price is divided by Value and shown with Unit.
struct QuantityWithUnit {
    Q_GADGET
    Q_CLASSINFO("JsonConverter:Value", "FlexibleDouble")
    Q_PROPERTY(double Value MEMBER Value)
    Q_PROPERTY(QString Unit MEMBER Unit)

public:
    double Value = 0.0;
    QString Unit;
};

TOOLKIT_JSON_RECORD(QuantityWithUnit)

}  // namespace brevinkart
