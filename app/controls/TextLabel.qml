import QtQuick
import QtQuick.Controls.Basic

// The text label the application's label styles are written for: a Label that also takes a
// background colour (`Resources.get("ListTextStyle").applyTo(label)`).
Label {
    id: root

    property color backgroundColor: "transparent"

    background: Rectangle {
        color: root.backgroundColor
    }
}
