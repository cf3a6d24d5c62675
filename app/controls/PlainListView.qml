import QtQuick

// The list look: rows (ListRow) separated by lines across the full width, over an optional
// background colour.
ListView {
    id: root

    // Rows bind their separator to this.
    property bool separatorsVisible: true
    property color backgroundColor: "transparent"

    clip: true

    Rectangle {
        parent: root
        anchors.fill: parent
        z: -1
        color: root.backgroundColor
    }
}
