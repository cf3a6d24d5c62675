#pragma once

#include <QObject>
#include <QVariant>

namespace brevinkart {

// Two values held together for the shared application.
struct PairHolderA {
    Q_GADGET
    Q_PROPERTY(QVariant First MEMBER First)
    Q_PROPERTY(QVariant Second MEMBER Second)

public:
    QVariant First;
    QVariant Second;
};

}  // namespace brevinkart
