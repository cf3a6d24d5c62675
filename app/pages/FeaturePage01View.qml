import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls
import Brevinkart.Pages

// The card connection form: an introduction, then the card number with the button that scans it,
// the card's code and the button that connects the card. The page runs the buttons' commands.
//
// Lines marked `qmllint disable type` call `Resources.get`: the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it.
Item {
    id: root

    required property FeaturePage01ViewModel viewModel

    signal scanTapped()
    signal connectTapped()

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    AppScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        backgroundColor: CardPagesLook.pageColor

        Column {
            width: scroll.availableWidth

            TextLabel {
                objectName: "IntroLabel"
                width: parent.width
                leftPadding: 20
                rightPadding: 20
                bottomPadding: 10
                wrapMode: Text.WordWrap
                color: CardPagesLook.textColor
                text: LocalizedText.text("FeaturePage01IntroText")
            }

            StackPanel {
                width: parent.width
                leftPadding: 20
                topPadding: 10
                rightPadding: 20
                bottomPadding: 10
                itemSpacing: 6

                TextLabel {
                    color: CardPagesLook.formLabelColor
                    text: LocalizedText.text("CardNumberLabelText")
                }
                ExtendedEntry {
                    id: numberEntry
                    objectName: "NumberEntry"
                    width: parent.width
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: root.viewModel.numberText
                    onTextEdited: root.viewModel.numberText = numberEntry.text
                }
                AppButton {
                    objectName: "ScanButton"
                    width: parent.width
                    font.pixelSize: NamedValues.fontSize("Medium")
                    font.bold: true
                    text: LocalizedText.text("ScanCardButtonText")
                    Component.onCompleted: root.styled(this, "WhiteButtonStyle")
                    onClicked: root.scanTapped()
                }
                TextLabel {
                    color: CardPagesLook.formLabelColor
                    text: LocalizedText.text("SecondFieldLabelText")
                }
                ExtendedEntry {
                    id: codeEntry
                    objectName: "CodeEntry"
                    width: parent.width
                    inputMethodHints: Qt.ImhPreferNumbers
                    text: root.viewModel.codeText
                    onTextEdited: root.viewModel.codeText = codeEntry.text
                }
                AppButton {
                    objectName: "ConnectButton"
                    width: parent.width
                    font.pixelSize: NamedValues.fontSize("Medium")
                    font.bold: true
                    text: LocalizedText.text("SubmitButtonText")
                    Component.onCompleted: root.styled(this, "BlueButtonStyle")
                    onClicked: root.connectTapped()
                }
            }
        }
    }
}
