import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls

// A single-line entry with an alignment code, a border switch, a maximum length that refuses a
// whole edit (a paste that would pass it does not happen at all, unlike a truncating limit) and
// horizontal swipes reported through swipedLeft and swipedRight. Without a font of its own it
// writes in the system font at 17 pixels.
TextField {
    id: root

    // 0 left, 1 centre, 2 right; any other code leaves the alignment as it is.
    property int textAlignment: 0
    property bool hasBorder: true
    property int maxLength: 2147483647
    // The text before the latest change, and the text after it.
    property string textBeforeChange: ""
    property string currentText: ""

    signal swipedLeft()
    signal swipedRight()

    function raiseSwipedLeft() {
        root.swipedLeft()
    }
    function raiseSwipedRight() {
        root.swipedRight()
    }

    // The text an edit started from, inside a textEdited handler: Qt reports textEdited before
    // or after textChanged depending on the kind of edit.
    function textBeforeEdit(): string {
        return root.currentText !== root.text ? root.currentText : root.textBeforeChange
    }

    function applyTextAlignment() {
        if (root.textAlignment === 0) root.horizontalAlignment = TextInput.AlignLeft
        else if (root.textAlignment === 1) root.horizontalAlignment = TextInput.AlignHCenter
        else if (root.textAlignment === 2) root.horizontalAlignment = TextInput.AlignRight
    }

    font.pixelSize: 17
    padding: root.hasBorder ? 6 : 0
    onTextAlignmentChanged: root.applyTextAlignment()
    Component.onCompleted: {
        root.applyTextAlignment()
        root.currentText = root.text
    }

    onTextChanged: {
        root.textBeforeChange = root.currentText
        root.currentText = root.text
    }
    onTextEdited: {
        const before = root.textBeforeEdit()
        if (EntryRules.acceptsEdit(before, root.text, root.maxLength)) return
        const cursor = root.cursorPosition - (root.text.length - before.length)
        root.text = before
        root.cursorPosition = Math.max(0, Math.min(cursor, root.text.length))
    }

    background: Rectangle {
        implicitWidth: 200
        color: "transparent"
        radius: root.hasBorder ? 5 : 0
        border.width: root.hasBorder ? 1 : 0
        border.color: ControlLook.separatorColor
    }

    SwipeArea {
        anchors.fill: parent
        onSwipedLeft: root.raiseSwipedLeft()
        onSwipedRight: root.raiseSwipedRight()
    }
}
