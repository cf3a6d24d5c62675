import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls

// Over an ExtendedTabbedPage: the swipes on the whole page (watched only, so presses still
// reach the page) and the badges on the tabs of the bar at the bottom.
Item {
    id: root

    required property ExtendedTabbedPage tabs
    readonly property real barHeight: 49

    SwipeArea {
        id: swipes
        anchors.fill: parent
        onSwipedLeft: root.tabs.swiped(1, swipes.pressPosition.x, swipes.pressPosition.y)
        onSwipedRight: root.tabs.swiped(2, swipes.pressPosition.x, swipes.pressPosition.y)
    }

    Repeater {
        model: root.tabs.tabBadges
        delegate: Rectangle {
            id: badge
            required property string modelData
            required property int index
            readonly property real tabWidth: root.width / Math.max(1, root.tabs.count) // qmllint disable unqualified
            objectName: "badge_" + index
            visible: modelData !== ""
            x: tabWidth * (index + 0.5) + 6
            y: root.height - root.barHeight + 3 // qmllint disable unqualified
            width: Math.max(height, label.implicitWidth + 10)
            height: 18
            radius: 9
            color: "red"
            Text {
                id: label
                anchors.centerIn: parent
                text: badge.modelData
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 12
                font.bold: true
            }
        }
    }
}
