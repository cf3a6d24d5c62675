import QtQuick
import QtQuick.Controls.Basic

// The scroll view the application's scroll style is written for: a ScrollView over a
// background colour.
ScrollView {
    id: root

    property color backgroundColor: "transparent"

    background: Rectangle {
        color: root.backgroundColor
    }
}
