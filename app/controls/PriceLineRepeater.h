#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/controls/RepeaterLayout.h"
#include "app/viewmodels/PriceLineViewModel.h"

namespace brevinkart::controls {

// A repeater of a product's price lines (PriceLineViewModel objects).
class PriceLineRepeater : public brevinkart::controls::RepeaterLayout {
    Q_OBJECT
    QML_ELEMENT

public:
    using RepeaterLayout::RepeaterLayout;
    QMetaType ItemType() const override { return QMetaType::fromType<PriceLineViewModel*>(); }
};

}  // namespace brevinkart::controls
