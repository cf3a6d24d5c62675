#pragma once

#include <QObject>
#include <QVariant>

namespace brevinkart {

// One value wrapped for a list.
struct SingleReference {
    Q_GADGET
    Q_PROPERTY(QVariant Info1 MEMBER Info1)

public:
    QVariant Info1;
};

}  // namespace brevinkart
