import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Controls

// The button the application's button styles are written for: text colour, background colour
// and border width (drawn in the text colour), borderless and in the accent colour until a
// style says otherwise. `cornerRadius` rounds the background.
Button {
    id: root

    property color textColor: ControlLook.accentColor
    property color backgroundColor: "transparent"
    property real borderWidth: 0
    property int cornerRadius: 0

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: root.textColor
        opacity: root.enabled ? 1 : 0.4
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        implicitWidth: 100
        implicitHeight: 44
        color: root.down ? Qt.darker(root.backgroundColor, 1.15) : root.backgroundColor
        border.width: root.borderWidth
        border.color: root.textColor
        radius: root.cornerRadius
    }
}
