import QtQuick
import QtQuick.Controls.Basic

// The stacking layout of the application styles: its children one under the other, with a
// background colour and the four paddings the layout styles set.
Pane {
    id: root

    property color backgroundColor: "transparent"
    property alias itemSpacing: column.spacing
    default property alias content: column.data

    padding: 0
    background: Rectangle {
        color: root.backgroundColor
    }

    Column {
        id: column
        width: root.availableWidth
    }
}
