#pragma once

#include <QObject>
#include <QVariant>

namespace brevinkart {

// A value with a count, e.g. a search facet's text and how many products it has.
struct TextAndNumber {
    Q_GADGET
    Q_PROPERTY(QVariant Info1 MEMBER Info1)
    Q_PROPERTY(qint64 Number1 MEMBER Number1)

public:
    QVariant Info1;
    qint64 Number1 = 0;
};

}  // namespace brevinkart
