import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Controls

// The drawing of a ProductListView: a list of swipeable product rows whose texts, heights,
// badge and stars come from the view's rows (ProductListModel). Cells are reused while
// scrolling; each bound cell (new or reused) reports itself, a reused cell closes its swipe.
//
// The lines marked `qmllint disable unqualified` read this file's root id inside the delegate:
// the engine finds it there, but qmllint 6.4 looks an id up only in the delegate that uses it.
Item {
    id: root

    required property ProductListView view

    ListView {
        id: list
        objectName: "productRows"
        anchors.fill: parent
        clip: true
        reuseItems: true
        currentIndex: -1
        highlightFollowsCurrentItem: false
        boundsBehavior: Flickable.StopAtBounds
        model: root.view.rows

        delegate: SwipeDelegate {
            id: row

            required property int index
            required property int rowHeight
            required property string name
            required property string recordText
            required property string secondaryText
            required property string priceText
            required property string unitPriceText
            required property string badgeText
            required property color badgeColor
            required property var starStates
            required property url imageSource

            readonly property int openRow: root.view.openRow // qmllint disable unqualified

            objectName: "productRow"
            width: ListView.view.width
            height: row.rowHeight
            padding: 0
            highlighted: false
            background: Rectangle {
                color: row.down ? ControlLook.separatorColor : ControlLook.rowColor
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: ControlLook.separatorColor
                }
            }

            onClicked: {
                if (row.swipe.position !== 0) {
                    row.swipe.close();
                    return;
                }
                root.view.raiseItemSelected(row.index); // qmllint disable unqualified
            }
            onOpenRowChanged: {
                if (row.openRow !== row.index && row.swipe.position !== 0)
                    row.swipe.close();
            }
            swipe.onOpened: root.view.swipeOpened(row.index) // qmllint disable unqualified
            swipe.onClosed: root.view.swipeClosed(row.index) // qmllint disable unqualified
            Component.onCompleted: root.view.raiseItemAppearing(row.index) // qmllint disable unqualified
            // A pooled row is only culled from drawing; hidden, it is also gone for whatever reads
            // the window's items (accessibility), and it shows again when reused.
            ListView.onPooled: {
                row.swipe.close();
                row.visible = false;
                root.view.swipeClosed(row.index); // qmllint disable unqualified
            }
            ListView.onReused: {
                row.visible = true;
                root.view.raiseItemAppearing(row.index); // qmllint disable unqualified
            }

            swipe.right: Rectangle {
                objectName: "actionButton"
                width: 90
                height: row.height // qmllint disable unqualified
                anchors.right: parent.right
                color: Qt.rgba(0.78, 0.78, 0.80, 1.0)
                Label {
                    anchors.fill: parent
                    anchors.margins: 4
                    text: root.view.actionText // qmllint disable unqualified
                    color: ControlLook.textColor
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 13
                }
                SwipeDelegate.onClicked: root.view.raiseItemActionRequested(row.index) // qmllint disable unqualified
            }

            contentItem: ProductRowContent {
                rowWidth: row.width
                name: row.name
                recordText: row.recordText
                secondaryText: row.secondaryText
                priceText: row.priceText
                unitPriceText: row.unitPriceText
                badgeText: row.badgeText
                badgeColor: row.badgeColor
                starStates: row.starStates
                imageSource: row.imageSource
            }
        }
    }
}
