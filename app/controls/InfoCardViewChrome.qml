import QtQuick
import Brevinkart.Controls

// The drawing of an InfoCardView: a card in the application's blue with a white outline, the
// picture above (inset 20 at the left, top and right) and the text centred in white below. The
// white text frame behind the text belongs to the card but is shown on none of the platforms this
// application runs on.
Rectangle {
    id: root

    required property InfoCardView view

    color: ControlLook.accentColor
    border.color: "white"
    border.width: 1
    implicitWidth: 280
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width

        Item {
            objectName: "ImageBox"
            width: column.width
            height: 140

            Image {
                objectName: "CardImage"
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.topMargin: 20
                anchors.rightMargin: 20
                fillMode: Image.PreserveAspectFit
                source: root.view.imageSource
            }
        }

        Item {
            width: column.width
            height: 56

            Rectangle {
                objectName: "TextFrame"
                anchors.fill: parent
                color: "white"
                visible: false

                Text {
                    anchors.centerIn: parent
                    text: root.view.text
                    textFormat: Text.PlainText
                }
            }

            Rectangle {
                objectName: "TextBox"
                anchors.fill: parent
                color: ControlLook.accentColor

                TextLabel {
                    objectName: "CardLabel"
                    anchors.centerIn: parent
                    horizontalAlignment: Text.AlignHCenter
                    color: "white"
                    text: root.view.text
                }
            }
        }
    }
}
