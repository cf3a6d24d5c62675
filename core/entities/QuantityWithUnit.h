#pragma once

#include <QObject>
#include <QString>

namespace brevinkart {

// The quantity a per-unit price refers to: the price is divided by Value and shown with Unit.
struct QuantityWithUnit {
    Q_GADGET
    Q_PROPERTY(double Value MEMBER Value)
    Q_PROPERTY(QString Unit MEMBER Unit)

public:
    double Value = 0.0;
    QString Unit;
};

}  // namespace brevinkart
