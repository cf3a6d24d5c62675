#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/controls/CategoryPathView.h"

namespace brevinkart::controls {

// The category path in one row, each level and separator padded 10 above and below; long names
// are shortened to fit a phone held upright (see CategoryPathView). Drawn by
// ItemContentViewAChrome.qml.
class ItemContentViewA : public brevinkart::controls::CategoryPathView {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ItemContentViewA(QQuickItem* parent = nullptr);
};

}  // namespace brevinkart::controls
