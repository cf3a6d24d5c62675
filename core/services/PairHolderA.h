#pragma once

#include <QObject>
#include <QVariant>

#include "toolkit/json/JsonTypeRegistry.h"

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

TOOLKIT_JSON_RECORD(PairHolderA)

}  // namespace brevinkart
