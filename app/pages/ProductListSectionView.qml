import QtQuick
import Brevinkart.ViewModels
import Brevinkart.Controls

// The view tree of the product list sections (accessories, similar products, bought together):
// the busy indicator, as high as it is while it shows, above the section's products.
//
// The line marked `qmllint disable type` reads an item model, whose type qmllint 6.4 does not
// know (the engine takes it as the list's items).
Item {
    id: root

    required property ProductListSectionViewModel viewModel

    AppBusyIndicator {
        id: busy
        objectName: "busyIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        height: busy.visible ? busy.implicitHeight : 0
        color: ControlLook.accentColor
        running: root.viewModel.isBusy
        visible: root.viewModel.isBusy
    }

    ProductListView {
        objectName: "productList"
        anchors.top: busy.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        items: root.viewModel.products // qmllint disable type
    }
}
