#pragma once

#include <QMetaType>
#include <QVariant>

namespace brevinkart {

// One value handed along with an event.
struct SingleValueItem {
    Q_GADGET
    Q_PROPERTY(QVariant Value MEMBER Value)

public:
    QVariant Value;
};

}  // namespace brevinkart

Q_DECLARE_METATYPE(brevinkart::SingleValueItem)
