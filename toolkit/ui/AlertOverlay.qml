import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Toolkit.Ui as Toolkit

// One alert, confirmation, prompt or action sheet over the whole window.
// Kinds: 0 alert, 1 confirmation, 2 action sheet, 3 prompt.
//
// Lines marked `qmllint disable unqualified` read ids of this file inside a
// delegate: the engine finds them there, but qmllint 6.4 looks an id up only
// in the delegate that uses it.
Item {
    id: root
    anchors.fill: parent

    property Toolkit.AlertResponder responder
    property int kind: 0
    property string title
    property string message
    property string acceptText
    property string cancelText
    property string destructionText
    property var buttons: []
    property string placeholder
    property string initialText
    property color tint  // the application's accent, set by the presenter
    readonly property bool isSheet: kind === 2

    Rectangle {
        objectName: "alertBackdrop"
        anchors.fill: parent
        color: "black"
        opacity: 0.4
        TapHandler { onTapped: if (root.isSheet) root.responder.answer(false, root.cancelText, "") }
    }

    component SheetButton: AbstractButton {
        id: sheetButton
        property color textColor
        property bool bold: false
        width: parent ? parent.width : 0
        height: 57
        background: Rectangle { color: sheetButton.pressed ? "#E0E0E0" : "transparent" }
        contentItem: Label {
            text: sheetButton.text
            textFormat: Text.PlainText
            color: sheetButton.textColor
            font.pixelSize: 20
            font.weight: sheetButton.bold ? Font.DemiBold : Font.Normal
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    component Hairline: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: "#D1D1D6"
    }

    // Alert, confirmation and prompt: a card in the middle.
    Rectangle {
        id: card
        objectName: "alertCard"
        visible: !root.isSheet
        anchors.centerIn: parent
        anchors.verticalCenterOffset: root.kind === 3 ? -60 : 0
        width: 270
        height: cardColumn.implicitHeight
        radius: 14
        color: "#F9F9F9"

        Column {
            id: cardColumn
            width: parent.width

            Item { width: 1; height: 19 }
            Label {
                objectName: "alertTitle"
                visible: root.title !== ""
                x: 16
                width: parent.width - 32
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: "#1C1C1E"
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            Item { width: 1; height: 4; visible: root.title !== "" && root.message !== "" }
            Label {
                objectName: "alertMessage"
                visible: root.message !== ""
                x: 16
                width: parent.width - 32
                text: root.message
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: "#1C1C1E"
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            Item { width: 1; height: 12; visible: root.kind === 3 }
            TextField {
                id: promptField
                objectName: "promptField"
                visible: root.kind === 3
                x: 16
                width: parent.width - 32
                height: 30
                text: root.initialText
                placeholderText: root.placeholder
                font.pixelSize: 14
                leftPadding: 6
                focus: root.kind === 3
                onAccepted: if (acceptButton.visible) acceptButton.clicked()
                background: Rectangle { color: "white"; border.color: "#C7C7CC"; radius: 5 }
            }
            Item { width: 1; height: 19 }
            Hairline {}

            Row {
                width: parent.width
                height: 44

                AbstractButton {
                    id: cancelButton
                    objectName: "cancelButton"
                    visible: root.cancelText !== "" || root.kind === 0
                    width: root.kind === 0 || !acceptButton.visible ? parent.width : parent.width / 2 - 0.5
                    height: parent.height
                    text: root.cancelText !== "" ? root.cancelText : "OK"
                    onClicked: root.responder.answer(root.kind === 0, text, "")
                    background: Rectangle { color: cancelButton.pressed ? "#E0E0E0" : "transparent"; radius: 14 }
                    contentItem: Label {
                        text: cancelButton.text
                        textFormat: Text.PlainText
                        color: root.tint
                        font.pixelSize: 17
                        font.weight: root.kind === 0 ? Font.DemiBold : Font.Normal
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }
                Rectangle {
                    visible: cancelButton.visible && acceptButton.visible
                    width: 1
                    height: parent.height
                    color: "#D1D1D6"
                }
                AbstractButton {
                    id: acceptButton
                    objectName: "acceptButton"
                    visible: root.kind !== 0 && root.acceptText !== ""
                    width: cancelButton.visible ? parent.width / 2 - 0.5 : parent.width
                    height: parent.height
                    text: root.acceptText
                    onClicked: root.responder.answer(true, text, root.kind === 3 ? promptField.text : "")
                    background: Rectangle { color: acceptButton.pressed ? "#E0E0E0" : "transparent"; radius: 14 }
                    contentItem: Label {
                        text: acceptButton.text
                        textFormat: Text.PlainText
                        color: root.tint
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    // Action sheet: the choices in a group at the bottom, cancel below them.
    Column {
        objectName: "actionSheet"
        visible: root.isSheet
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        spacing: 8

        Rectangle {
            width: parent.width
            height: choices.implicitHeight
            radius: 14
            color: "#F9F9F9"
            clip: true

            Column {
                id: choices
                width: parent.width

                Label {
                    objectName: "sheetTitle"
                    visible: root.title !== ""
                    width: parent.width
                    height: 44
                    text: root.title
                    textFormat: Text.PlainText
                    color: "#8E8E93"
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
                Hairline { visible: root.title !== "" }
                SheetButton {
                    objectName: "destructionButton"
                    visible: root.destructionText !== ""
                    text: root.destructionText
                    textColor: "#FF3B30"
                    onClicked: root.responder.answer(true, text, "")
                }
                Repeater {
                    model: root.buttons
                    delegate: Column {
                        id: choice
                        required property string modelData
                        required property int index
                        width: choices.width // qmllint disable unqualified
                        Hairline { visible: choice.index > 0 || root.destructionText !== "" } // qmllint disable unqualified
                        SheetButton {
                            objectName: "sheetButton_" + choice.index
                            text: choice.modelData
                            textColor: root.tint // qmllint disable unqualified
                            onClicked: root.responder.choose(choice.index, text) // qmllint disable unqualified
                        }
                    }
                }
            }
        }

        Rectangle {
            visible: root.cancelText !== ""
            width: parent.width
            height: 57
            radius: 14
            color: "white"
            SheetButton {
                objectName: "sheetCancelButton"
                text: root.cancelText
                textColor: root.tint
                bold: true
                onClicked: root.responder.answer(false, text, "")
            }
        }
    }
}
