import QtQuick
import QtQuick.Controls

ApplicationWindow {
    width: 375
    height: 667
    visible: true
    title: "Brevinkart"
    color: "#ffffff"

    Column {
        anchors.centerIn: parent
        spacing: 8
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Brevinkart"
            font.pixelSize: 32
            font.bold: true
            color: "#1a5e9a"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Your shopping companion"
            font.pixelSize: 16
            color: "#555555"
        }
    }
}
