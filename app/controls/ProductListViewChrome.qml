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
            readonly property real textX: 75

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
            ListView.onPooled: {
                row.swipe.close();
                root.view.swipeClosed(row.index); // qmllint disable unqualified
            }
            ListView.onReused: root.view.raiseItemAppearing(row.index) // qmllint disable unqualified

            swipe.right: Rectangle {
                objectName: "actionButton"
                width: 90
                height: row.height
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

            contentItem: Item {
                Image {
                    id: picture
                    objectName: "productImage"
                    x: 10
                    y: 10
                    width: 55
                    height: 55
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    source: row.imageSource
                    opacity: picture.status === Image.Ready ? 1 : 0
                    Behavior on opacity {
                        NumberAnimation {
                            duration: 500
                        }
                    }
                }
                BusyIndicator {
                    x: 10 + (55 - width) / 2
                    y: 10 + (55 - height) / 2
                    width: 30
                    height: 30
                    running: picture.status === Image.Loading
                    visible: picture.status === Image.Loading
                }
                Column {
                    id: texts
                    x: row.textX
                    y: 10
                    width: row.width - row.textX - 150
                    Label {
                        width: texts.width
                        height: 20
                        text: row.name
                        elide: Text.ElideRight
                        font.pixelSize: 15
                        color: ControlLook.primaryColor
                    }
                    Label {
                        objectName: "recordLine"
                        width: texts.width
                        height: 20
                        visible: row.recordText !== ""
                        text: row.recordText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: ControlLook.secondaryTextColor
                    }
                    Label {
                        width: texts.width
                        height: 20
                        text: row.secondaryText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: ControlLook.secondaryTextColor
                    }
                }
                Column {
                    id: prices
                    x: row.width - 125 - 20
                    y: 10 + (row.recordText !== "" ? 40 : 20)
                    width: 125
                    Label {
                        objectName: "priceLine"
                        width: prices.width
                        height: 20
                        text: row.priceText
                        textFormat: Text.StyledText
                        horizontalAlignment: Text.AlignRight
                        font.pixelSize: 14
                        color: ControlLook.textColor
                    }
                    Label {
                        objectName: "unitPriceLine"
                        width: prices.width
                        height: 20
                        visible: row.unitPriceText !== ""
                        text: row.unitPriceText
                        horizontalAlignment: Text.AlignRight
                        font.pixelSize: 10
                        color: ControlLook.textColor
                    }
                }
                Label {
                    objectName: "badge"
                    x: row.width - width - 20
                    y: prices.y + prices.height
                    visible: row.badgeText !== ""
                    text: row.badgeText
                    leftPadding: 5
                    rightPadding: 5
                    font.pixelSize: 14
                    color: ControlLook.searchFieldColor
                    background: Rectangle {
                        color: row.badgeColor
                    }
                }
                Row {
                    x: row.textX
                    y: prices.y + prices.height + 3
                    spacing: 5
                    Repeater {
                        model: row.starStates
                        StarIcon {
                            id: star
                            required property int modelData
                            width: 10
                            height: 10
                            starState: star.modelData
                        }
                    }
                }
            }
        }
    }
}
