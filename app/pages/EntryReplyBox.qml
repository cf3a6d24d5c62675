import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls

// One reply under an entry card: its text, then its author and date at the end, on the reply
// box colour, 15 in from every side. Texts from the service are shown as they are, never as
// markup.
//
// Lines marked `qmllint disable type` call `Resources.get`: the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it.
StackPanel {
    id: root

    required property var bindingContext

    padding: 15
    Component.onCompleted: Resources.get("ReplyBoxStyle").applyTo(root) // qmllint disable type

    TextLabel {
        objectName: "replyText"
        width: root.availableWidth
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.bindingContext.ThirdText
        Component.onCompleted: Resources.get("ListTextStyle").applyTo(this) // qmllint disable type
    }
    TextLabel {
        objectName: "replyName"
        width: root.availableWidth
        horizontalAlignment: Text.AlignRight
        textFormat: Text.PlainText
        visible: text.length > 0
        text: root.bindingContext.Name
        Component.onCompleted: {
            Resources.get("EntryBodyStyle").applyTo(this) // qmllint disable type
            font.bold = true
        }
    }
    TextLabel {
        objectName: "replyDate"
        width: root.availableWidth
        horizontalAlignment: Text.AlignRight
        visible: text.length > 0
        text: root.bindingContext.DateText
        Component.onCompleted: Resources.get("EntryDateStyle").applyTo(this) // qmllint disable type
    }
}
