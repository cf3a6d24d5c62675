/*
 * Configures CategoryPathView with this view's own drawing and a true flag.
 */
#include "app/controls/ItemContentViewA.h"

namespace brevinkart::controls {

ItemContentViewA::ItemContentViewA(QQuickItem* parent)
    : CategoryPathView(QStringLiteral("ItemContentViewAChrome.qml"), true, parent) {}

}  // namespace brevinkart::controls
