import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls
import Brevinkart.Pages

// The message form: heading, introduction, the kind line, name, contact and message (the message
// takes the height that is left), then Cancel and Send. The entries carry what is typed into the
// view model; the page runs the buttons.
//
// Lines marked `qmllint disable type` call `Resources.get`: the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it.
Item {
    id: root

    required property FeaturePage32ViewModel viewModel

    signal cancelTapped()
    signal sendTapped()

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    Rectangle {
        anchors.fill: parent
        color: CardPagesLook.pageColor
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: formArea.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        Item {
            id: formArea
            width: scroll.width
            // At least the page's height, so that the message takes what the other rows leave.
            height: Math.max(form.implicitHeight + 40, scroll.height)

            GridLayout {
                id: form
                x: 20
                y: 20
                width: parent.width - 40
                height: parent.height - 40
                columns: 2
                rowSpacing: 6

                TextLabel {
                    id: heading
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: LocalizedText.text("MessageFormHeading")
                    Component.onCompleted: root.styled(heading, "FormHeadingStyle")
                }
                TextLabel {
                    id: intro
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: LocalizedText.text("MessageFormIntro")
                    Component.onCompleted: root.styled(intro, "FormLabelStyle")
                }
                Item {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    implicitHeight: kindLine.implicitHeight

                    TextLabel {
                        id: kindLine
                        objectName: "KindLine"
                        width: parent.width
                        color: CardPagesLook.kindLineColor
                        text: root.viewModel.kindTitle
                    }
                }
                TextLabel {
                    id: nameLabel
                    Layout.columnSpan: 2
                    text: LocalizedText.text("MessageFormNameLabel")
                    Component.onCompleted: root.styled(nameLabel, "FormLabelStyle")
                }
                ExtendedEntry {
                    id: nameEntry
                    objectName: "NameEntry"
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    color: CardPagesLook.entryTextColor
                    text: root.viewModel.text1
                    onTextEdited: root.viewModel.text1 = nameEntry.text
                }
                TextLabel {
                    id: contactLabel
                    Layout.columnSpan: 2
                    text: LocalizedText.text("MessageFormContactLabel")
                    Component.onCompleted: root.styled(contactLabel, "FormLabelStyle")
                }
                ExtendedEntry {
                    id: contactEntry
                    objectName: "ContactEntry"
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    color: CardPagesLook.entryTextColor
                    inputMethodHints: Qt.ImhNone
                    text: root.viewModel.text2
                    onTextEdited: root.viewModel.text2 = contactEntry.text
                }
                TextLabel {
                    id: messageLabel
                    Layout.columnSpan: 2
                    text: LocalizedText.text("MessageFormTextLabel")
                    Component.onCompleted: root.styled(messageLabel, "FormLabelStyle")
                }
                TextArea {
                    id: message
                    objectName: "MessageEditor"
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: 120
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 17
                    text: root.viewModel.text3
                    // Only what the user changed goes back: the view model's absent text stays absent.
                    onTextChanged: {
                        if (message.text !== root.viewModel.text3) root.viewModel.text3 = message.text
                    }
                    background: Rectangle {
                        color: "transparent"
                        border.width: 1
                        border.color: ControlLook.separatorColor
                        radius: 5
                    }
                }
                AppButton {
                    id: cancelButton
                    objectName: "CancelButton"
                    Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                    visible: Platform.select(true, true, false)
                    text: LocalizedText.text("MessageFormCancelText")
                    Component.onCompleted: root.styled(cancelButton, "FormButtonStyle")
                    onClicked: root.cancelTapped()
                }
                AppButton {
                    id: sendButton
                    objectName: "SendButton"
                    visible: Platform.select(true, true, false)
                    text: LocalizedText.text("MessageFormSendText")
                    Component.onCompleted: root.styled(sendButton, "FormButtonStyle")
                    onClicked: root.sendTapped()
                }
            }
        }
    }
}
