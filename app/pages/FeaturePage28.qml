import QtQuick
import Brevinkart.Controls
import Brevinkart.ViewModels

// The modal region choice of the start page: a header band, an explanation and the regions, a
// row each. A tapped row goes to the page (`selectRegion`).
//
// The line marked `qmllint disable type` reads an item model, whose type qmllint 6.4 does not
// know. Lines marked `qmllint disable unqualified` read ids of this file inside a delegate:
// the engine finds them there, but qmllint 6.4 looks an id up only in the delegate.
Item {
    id: root

    required property RegionSelectionViewModel viewModel
    // The page, for its texts, decisions and actions. Untyped: the page class is no QML type
    // (its view tree has its name); the page's tests load the tree and run each member.
    required property var page

    Column {
        id: content
        anchors.fill: parent
        leftPadding: 10
        rightPadding: 10

        Rectangle {
            objectName: "HeaderBand"
            width: content.width - 20
            height: header.implicitHeight + 20
            color: ControlLook.primaryColor

            TextLabel {
                id: header
                anchors.centerIn: parent
                text: root.page.headerText
                color: "white"
                font.bold: true
                font.pixelSize: 20
            }
        }
        Column {
            width: content.width - 20
            topPadding: 10
            bottomPadding: 10
            spacing: 4

            TextLabel {
                objectName: "Heading"
                width: parent.width
                wrapMode: Text.WordWrap
                text: LocalizedText.text("FeaturePage28Title")
                font.bold: true
            }
            TextLabel {
                width: parent.width
                wrapMode: Text.WordWrap
                text: LocalizedText.text("FeaturePage28Text")
            }
        }
        PlainListView {
            id: regionList
            objectName: "RegionList"
            width: content.width - 20
            height: root.height - y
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
