import QtQuick
import Brevinkart.Controls

// A row of a region list: the region's icon (or its code where the app has no icon for it) and
// its name in bold.
Item {
    id: root

    property string icon
    property string code
    property string name

    implicitHeight: 44

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1

        Item {
            width: 32
            height: 24

            Image {
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                visible: root.icon !== ""
                source: root.icon
            }
            Rectangle {
                anchors.fill: parent
                visible: root.icon === ""
                radius: 3
                color: ControlLook.accentColor

                TextLabel {
                    anchors.centerIn: parent
                    text: root.code
                    color: "white"
                    font.bold: true
                    font.pixelSize: 11
                }
            }
        }
        TextLabel {
            objectName: "RegionName"
            leftPadding: 10
            anchors.verticalCenter: parent.verticalCenter
            text: root.name
            color: "black"
            font.bold: true
        }
    }
}
