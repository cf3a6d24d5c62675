import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls

// The drawing of a SwipeFrame: its border (no shadow) and the watcher of its swipes.
Item {
    id: root

    required property SwipeFrame frame

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        radius: 5
        border.width: 1
        border.color: ControlLook.separatorColor
    }
    SwipeArea {
        anchors.fill: parent
        onSwipedLeft: root.frame.raiseSwipe(1)
        onSwipedRight: root.frame.raiseSwipe(2)
        onSwipedUp: root.frame.raiseSwipe(3)
        onSwipedDown: root.frame.raiseSwipe(4)
    }
}
