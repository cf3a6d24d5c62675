import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls
import Brevinkart.ViewModels

// The region choice of the settings: a heading over the regions, a row each, hidden behind the
// busy indicator while the view model is busy. A tapped row goes to the page (`selectRegion`).
//
// Lines marked `qmllint disable type` call `Resources.get` (the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it) or read an item model, whose type qmllint 6.4 does not know. Lines marked
// `qmllint disable unqualified` read ids of this file inside a delegate: the engine finds them
// there, but qmllint 6.4 looks an id up only in the delegate.
Rectangle {
    id: root

    required property RegionSelectionViewModel viewModel
    // The page, for its texts, decisions and actions. Untyped: the page class is no QML type
    // (its view tree has its name); the page's tests load the tree and run each member.
    required property var page

    color: "white"

    AppBusyIndicator {
        objectName: "BusyIndicator"
        anchors.centerIn: parent
        running: root.viewModel.isBusy
        visible: root.viewModel.isBusy
    }
    Column {
        id: content
        objectName: "Content"
        anchors.fill: parent
        leftPadding: 20
        rightPadding: 10
        visible: root.viewModel.isNotBusy

        TextLabel {
            objectName: "Heading"
            topPadding: 10
            bottomPadding: 10
            text: LocalizedText.text("RegionSelectionHeading")
            Component.onCompleted: Resources.get("RowTextStyle").applyTo(this) // qmllint disable type
        }
        PlainListView {
            id: regionList
            objectName: "RegionList"
            width: content.width - 30
            height: content.height - y
            separatorsVisible: false
            model: root.viewModel.entries // qmllint disable type
            delegate: RegionRow {
                id: row
                required property var model
                required property int index
                width: regionList.width // qmllint disable unqualified
                icon: root.page.iconUrl(row.model.Image) // qmllint disable unqualified
                code: root.page.codeText(row.model.Culture) // qmllint disable unqualified
                name: row.model.Name

                TapHandler {
                    onTapped: root.page.selectRegion(row.index) // qmllint disable unqualified
                }
            }
        }
    }
}
