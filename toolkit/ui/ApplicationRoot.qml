import QtQuick

// The window's content: the main page, and the overlay layer above it.
Item {
    anchors.fill: parent

    Item {
        objectName: "mainHost"
        anchors.fill: parent
    }

    Item {
        objectName: "overlayLayer"
        anchors.fill: parent
        z: 100
    }
}
