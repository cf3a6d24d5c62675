import QtQuick
import Brevinkart.Toolkit.Ui as Toolkit

// Draws the toasts of a ToastNotifier at the top of the window. Only the
// cards take input; the rest of the overlay lets taps through.
//
// Lines marked `qmllint disable unqualified` read ids of this file inside a
// delegate: the engine finds them there, but qmllint 6.4 looks an id up only
// in the delegate that uses it.
//
// Lines marked `qmllint disable type` read a QList<QObject*> property, which
// QML takes as an array and qmllint 6.4 has no type for.
Item {
    id: overlay

    property Toolkit.ToastNotifier notifier
    property real topInset: 12

    z: 1000

    Column {
        id: stack
        anchors.top: parent.top
        anchors.topMargin: overlay.topInset
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(overlay.width - 24, 440)
        spacing: 8

        Repeater {
            model: overlay.notifier ? overlay.notifier.toasts : [] // qmllint disable type

            delegate: Item {
                id: card
                objectName: "toast"
                required property Toolkit.Toast modelData
                width: stack.width // qmllint disable unqualified
                height: body.height
                opacity: 0
                Component.onCompleted: opacity = 1
                Behavior on opacity { NumberAnimation { duration: 160 } }

                // A soft shadow under the card, widest first.
                Repeater {
                    model: 3
                    Rectangle {
                        required property int index
                        x: -index; y: 2 + index
                        width: card.width + 2 * index // qmllint disable unqualified
                        height: card.height // qmllint disable unqualified
                        radius: 14 + index
                        color: Qt.rgba(0, 0, 0, 0.06)
                    }
                }

                Rectangle {
                    id: body
                    width: parent.width
                    height: Math.max(64, texts.height + 24)
                    radius: 14
                    color: "#ffffff"
                    border.color: Qt.rgba(0, 0, 0, 0.07)

                    Rectangle {
                        id: badge
                        width: 32; height: 32; radius: 16
                        anchors.left: parent.left
                        anchors.leftMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        color: card.modelData.accentColor

                        Text {
                            anchors.centerIn: parent
                            text: card.modelData.symbol
                            color: "#ffffff"
                            font.pixelSize: 18
                            font.bold: true
                        }
                    }

                    Column {
                        id: texts
                        anchors.left: badge.right
                        anchors.leftMargin: 12
                        anchors.right: chevron.visible ? chevron.left : parent.right
                        anchors.rightMargin: chevron.visible ? 6 : 14
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2

                        Text {
                            objectName: "toastTitle"
                            width: parent.width
                            text: card.modelData.title
                            textFormat: Text.PlainText
                            visible: text.length > 0
                            color: "#1f2933"
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "toastText"
                            width: parent.width
                            text: card.modelData.text
                            textFormat: Text.PlainText
                            visible: text.length > 0
                            color: "#52606d"
                            font.pixelSize: 13
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                        }
                    }

                    Text {
                        id: chevron
                        visible: card.modelData.clickable
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        text: "\u203A"
                        color: "#9aa5b1"
                        font.pixelSize: 26
                    }
                }

                MouseArea {
                    anchors.fill: body
                    enabled: card.modelData.clickable
                    onClicked: overlay.notifier.tap(card.modelData) // qmllint disable unqualified
                }
            }
        }
    }
}
