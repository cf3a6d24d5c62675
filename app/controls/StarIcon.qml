import QtQuick
import Brevinkart.Controls

// Draws one rating star in the icon of its state.
StateIconImage {
    id: root

    implicitWidth: 16
    implicitHeight: 16

    Image {
        anchors.fill: parent
        sourceSize.width: root.width
        sourceSize.height: root.height
        source: root.source
    }
}
