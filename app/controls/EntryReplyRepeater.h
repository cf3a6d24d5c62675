#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/controls/RepeaterLayout.h"

namespace brevinkart::controls {

// The repeater of an entry's replies inside an entry card. Replies arrive as the entry's own
// values (no record type of their own), so it takes items of any type.
class EntryReplyRepeater : public brevinkart::controls::RepeaterLayout {
    Q_OBJECT
    QML_ELEMENT

public:
    using RepeaterLayout::RepeaterLayout;
};

}  // namespace brevinkart::controls
