#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/controls/CategoryPathView.h"

namespace brevinkart::controls {

class WrapPanelView;

// The category path in a wrap panel: the levels and separators, unpadded, go on in a new row
// where the next one does not fit; names are never shortened. After each refresh the panel lays
// its rows out again for the new names. Drawn by ItemContentViewBChrome.qml, whose panel is named
// "PathWrapView".
class ItemContentViewB : public brevinkart::controls::CategoryPathView {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ItemContentViewB(QQuickItem* parent = nullptr);

    // The panel of the drawing, once the view is drawn.
    WrapPanelView* PathWrapView() const;

protected:
    void OnRefreshed() override;
    void OnChromeCreated() override;
};

}  // namespace brevinkart::controls
