import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Controls

// The drawing of a StoreList: one StoreCell per store, reused while scrolling. Each bound cell
// (new or reused) reports its item; a tapped row stays selected.
//
// The lines marked `qmllint disable unqualified` read this file's root id inside the delegate:
// the engine finds it there, but qmllint 6.4 looks an id up only in the delegate that uses it.
//
// The line marked `qmllint disable type` reads a QAbstractItemModel property, which qmllint 6.4
// has no type for (the engine takes it as the list's model).
Item {
    id: root

    required property StoreList list

    ListView {
        id: rows
        objectName: "storeRows"
        anchors.fill: parent
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.list.items // qmllint disable type

        delegate: StoreCell {
            id: cell

            required property QtObject modelData
            required property int index

            objectName: "storeRow"
            width: ListView.view.width
            height: cell.rowHeight
            item: cell.modelData
            showStatus: root.list.showStatus // qmllint disable unqualified

            Component.onCompleted: root.list.cellBound(cell.modelData) // qmllint disable unqualified
            // A pooled cell is only culled from drawing; hidden, it is also gone for whatever
            // reads the window's items (accessibility), and it shows again when reused.
            ListView.onPooled: cell.visible = false
            ListView.onReused: {
                cell.visible = true;
                root.list.cellBound(cell.modelData); // qmllint disable unqualified
            }

            Rectangle {
                anchors.fill: parent
                color: root.list.selectedRow === cell.index ? ControlLook.separatorColor : ControlLook.rowColor // qmllint disable unqualified
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: ControlLook.separatorColor
                }
            }
            Label {
                objectName: "storeName"
                x: 10
                y: 10
                width: cell.width - 20
                height: 15
                text: cell.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 14
                color: ControlLook.primaryColor
            }
            Label {
                objectName: "storeDistance"
                x: cell.width - 125 - 10
                y: 28
                width: 125
                height: 15
                text: cell.distanceText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                font.pixelSize: 12
                color: ControlLook.textColor
            }
            Label {
                objectName: "storeHours"
                x: 10
                y: cell.showStatus ? 50 : 30
                width: cell.width * 0.5
                height: 15
                text: cell.hoursText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 10
                color: ControlLook.secondaryTextColor
            }
            Image {
                objectName: "statusImage"
                x: 10
                y: 30
                width: 18
                height: 18
                visible: cell.showStatus && !cell.statusPending
                source: cell.statusImage
                sourceSize.width: 18
                sourceSize.height: 18
            }
            Label {
                objectName: "statusText"
                x: 38
                y: 30
                width: 150
                height: 15
                visible: cell.showStatus
                text: cell.statusText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: ControlLook.textColor
            }
            BusyIndicator {
                objectName: "statusSpinner"
                x: 10
                y: 30
                width: 18
                height: 18
                visible: cell.statusPending
                running: cell.statusPending
            }
            TapHandler {
                onTapped: root.list.rowTapped(cell.index) // qmllint disable unqualified
            }
        }
    }
}
