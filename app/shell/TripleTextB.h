#pragma once

#include <QObject>
#include <QVariant>

namespace brevinkart {

// The same shape, used by another list.
struct TripleTextB {
    Q_GADGET
    Q_PROPERTY(QVariant Info1 MEMBER Info1)
    Q_PROPERTY(QVariant Info2 MEMBER Info2)
    Q_PROPERTY(QVariant Info3 MEMBER Info3)

public:
    QVariant Info1;
    QVariant Info2;
    QVariant Info3;
};

}  // namespace brevinkart
