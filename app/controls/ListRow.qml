import QtQuick
import Brevinkart.Controls

// A row of a list: the row colour and, while `separatorVisible`, a separator line across the
// row's full width at its bottom.
Rectangle {
    id: root

    property bool separatorVisible: true

    color: ControlLook.rowColor

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: ControlLook.separatorColor
        visible: root.separatorVisible
    }
}
