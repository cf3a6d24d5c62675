import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels

// The store map page: one map with a pin per store, hidden until the stores
// are there.
Item {
    id: root

    required property StorePinsViewModel viewModel

    objectName: "RootLayout"

    MapView {
        objectName: "StoreMap"
        anchors.fill: parent
        visible: false
    }
}
