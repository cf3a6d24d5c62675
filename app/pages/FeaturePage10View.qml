import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls

// The view tree of the store availability page, on the content background: the notice, the busy
// indicator, then the list of stores filling the rest, with a status line per row while there is
// a product. The list's product id follows the view model's both ways.
//
// Lines marked `qmllint disable type` call `Resources.get` (the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it), read an item model, or read and write the 64-bit product id: the engine takes
// these types, but qmllint 6.4 does not know them.
StackPanel {
    id: root

    required property FeaturePage10ViewModel viewModel

    itemSpacing: 0
    Component.onCompleted: Resources.get("ContentBackgroundStyle").applyTo(root) // qmllint disable type

    Item {
        id: notice
        objectName: "notice"
        width: root.availableWidth
        height: noticeText.implicitHeight + 20

        TextLabel {
            id: noticeText
            objectName: "noticeText"
            x: 10
            y: 10
            width: notice.width - 20
            wrapMode: Text.Wrap
            color: "black"
            text: LocalizedText.text("FeaturePage10Notice")
        }
    }

    AppBusyIndicator {
        id: busy
        objectName: "busyIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        height: busy.visible ? busy.implicitHeight : 0
        color: ControlLook.accentColor
        running: root.viewModel.isBusy
        visible: root.viewModel.isBusy
    }

    BindableListView {
        id: stores
        objectName: "storeList"
        width: root.availableWidth
        height: root.availableHeight - notice.height - busy.height
        items: root.viewModel.stores // qmllint disable type
        showStatus: root.viewModel.hasProduct
        productId: root.viewModel.productId // qmllint disable type
        onProductIdChanged: root.viewModel.productId = stores.productId // qmllint disable type
    }
}
