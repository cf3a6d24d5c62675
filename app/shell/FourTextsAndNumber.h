#pragma once

#include <QObject>
#include <QVariant>

namespace brevinkart {

// A number with four values shown beside it.
struct FourTextsAndNumber {
    Q_GADGET
    Q_PROPERTY(int Number1 MEMBER Number1)
    Q_PROPERTY(QVariant Info1 MEMBER Info1)
    Q_PROPERTY(QVariant Info2 MEMBER Info2)
    Q_PROPERTY(QVariant Info3 MEMBER Info3)
    Q_PROPERTY(QVariant Info4 MEMBER Info4)

public:
    int Number1 = 0;
    QVariant Info1;
    QVariant Info2;
    QVariant Info3;
    QVariant Info4;
};

}  // namespace brevinkart
