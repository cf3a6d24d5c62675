import QtQuick
import QtQuick.Controls.Basic

// The grid layout of the application styles: its children in a grid of `columns`, with a
// background colour and the four paddings the grid style sets.
Frame {
    id: root

    property color backgroundColor: "transparent"
    property alias columns: grid.columns
    property alias rowSpacing: grid.rowSpacing
    property alias columnSpacing: grid.columnSpacing
    default property alias content: grid.data

    padding: 0
    background: Rectangle {
        color: root.backgroundColor
    }

    Grid {
        id: grid
        columns: 2
    }
}
