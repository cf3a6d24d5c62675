import QtQuick
import Brevinkart.ViewModels
import Brevinkart.Controls

// The start page: the store finder view is its whole content.
Item {
    id: root

    required property StoreFinderViewModel viewModel

    StoreFinderView {
        objectName: "StoreFinder"
        anchors.fill: parent
        viewModel: root.viewModel
    }
}
