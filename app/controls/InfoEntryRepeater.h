#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/controls/RepeaterLayout.h"
#include "app/viewmodels/KeyValueRow.h"

namespace brevinkart::controls {

// A repeater of two-text rows (a KeyValueRow each: Key and Value).
class InfoEntryRepeater : public brevinkart::controls::RepeaterLayout {
    Q_OBJECT
    QML_ELEMENT

public:
    using RepeaterLayout::RepeaterLayout;
    QMetaType ItemType() const override { return QMetaType::fromType<KeyValueRow>(); }
};

}  // namespace brevinkart::controls
