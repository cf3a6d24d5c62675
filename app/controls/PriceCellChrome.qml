import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls

// The drawing of a PriceCell: a white frame, 20 inside, around the picture (left, centred over
// the three lines), the name, the second line with the prices at its right, and the offer mark
// over the rating stars. Pressing and holding opens the context menu with the add-to-list
// action.
//
// The line marked `qmllint disable type` calls `Resources.get`: the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it.
Rectangle {
    id: root

    required property PriceCell cell

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    implicitHeight: grid.implicitHeight + 40
    color: "white"

    GridLayout {
        id: grid
        anchors.fill: parent
        anchors.margins: 20
        rows: 3
        columns: 3
        rowSpacing: 0
        columnSpacing: 0

        Item {
            Layout.row: 0
            Layout.column: 0
            Layout.rowSpan: 3
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 70
            Layout.preferredHeight: 60
            Image {
                objectName: "cellPicture"
                anchors.fill: parent
                anchors.rightMargin: 10
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                source: root.cell.imageSource
            }
        }
        TextLabel {
            objectName: "cellName"
            Layout.row: 0
            Layout.column: 1
            Layout.columnSpan: 2
            Layout.fillWidth: true
            text: root.cell.name
            elide: Text.ElideRight
            Component.onCompleted: root.styled(this, "RowTextStyle")
        }
        TextLabel {
            objectName: "cellSubtitle"
            Layout.row: 1
            Layout.column: 1
            Layout.fillWidth: true
            text: root.cell.subtitle
            elide: Text.ElideRight
            Component.onCompleted: root.styled(this, "SubtitleTextStyle")
        }
        RowLayout {
            Layout.row: 1
            Layout.column: 2
            Layout.alignment: Qt.AlignRight
            spacing: 4
            TextLabel {
                objectName: "cellPrice"
                text: root.cell.priceText
                Component.onCompleted: root.styled(this, "CellPriceTextStyle")
            }
            TextLabel {
                objectName: "cellSecondPrice"
                text: root.cell.secondPriceText
                Component.onCompleted: root.styled(this, "CellSecondPriceTextStyle")
            }
        }
        Item {
            Layout.row: 2
            Layout.column: 1
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(offer.implicitHeight, stars.implicitHeight)
            RatingView {
                id: stars
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                rating: root.cell.rating
            }
            TextLabel {
                id: offer
                objectName: "cellOffer"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.cell.offerText
                visible: root.cell.offerText !== ""
                Component.onCompleted: root.styled(this, "FirstBadgeTextStyle")
            }
        }
    }

    TapHandler {
        onLongPressed: menu.popup()
    }

    Menu {
        id: menu
        objectName: "cellMenu"
        MenuItem {
            objectName: "addToListItem"
            text: root.cell.actionText
            onTriggered: root.cell.addToList()
        }
    }
}
