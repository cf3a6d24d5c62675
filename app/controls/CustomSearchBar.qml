import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Controls

// The search bar: a text field on the search field colour, without a border, with the search
// icon before the text and a clear button after it while there is text.
TextField {
    id: root

    readonly property int iconSize: 16

    leftPadding: root.iconSize + 16
    rightPadding: root.iconSize + 16
    implicitHeight: 36
    background: Rectangle {
        color: ControlLook.searchFieldColor
        radius: 8
        border.width: 0
    }

    Image {
        objectName: "SearchIcon"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: root.iconSize
        height: root.iconSize
        sourceSize.width: root.iconSize
        sourceSize.height: root.iconSize
        source: ControlLook.searchIcon
    }

    Image {
        objectName: "ClearButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: root.iconSize
        height: root.iconSize
        sourceSize.width: root.iconSize
        sourceSize.height: root.iconSize
        source: ControlLook.clearIcon
        visible: root.text.length > 0

        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            onClicked: root.clear()
        }
    }
}
