#include "app/controls/ItemContentViewB.h"

#include "app/controls/WrapPanelView.h"

namespace brevinkart::controls {

ItemContentViewB::ItemContentViewB(QQuickItem* parent)
    : CategoryPathView(QStringLiteral("ItemContentViewBChrome.qml"), false, parent) {}

WrapPanelView* ItemContentViewB::PathWrapView() const {
    return Chrome() ? Chrome()->findChild<WrapPanelView*>(QStringLiteral("PathWrapView")) : nullptr;
}

// Giving the panel its views again makes it measure them and wrap them anew.
void ItemContentViewB::OnRefreshed() {
    if (WrapPanelView* panel = PathWrapView(); panel && panel->Items()) panel->SetItems(panel->Items());
}

void ItemContentViewB::OnChromeCreated() { OnRefreshed(); }

}  // namespace brevinkart::controls
