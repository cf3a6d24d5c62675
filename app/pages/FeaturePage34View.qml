import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls
import Brevinkart.Pages

// One loyalty card: the card with its number as a barcode, the four rows of caption and value,
// and the two action rows (shown only where the card has extra information). A busy block lies
// under everything; it never runs.
//
// Lines marked `qmllint disable type` call `Resources.get`: the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it.
Item {
    id: root

    required property FeaturePage34ViewModel viewModel

    signal firstActionTapped()
    signal secondActionTapped()

    // A caption and its value side by side, in the body text style, the caption bold; a value
    // too long for the rest of the row wraps.
    component InfoRow: Row {
        id: infoRow

        property string caption
        property string value
        readonly property alias captionLabel: captionLabel
        readonly property alias valueLabel: valueLabel

        width: parent ? parent.width : 0
        spacing: 6

        TextLabel {
            id: captionLabel
            wrapMode: Text.NoWrap
            text: infoRow.caption
            Component.onCompleted: {
                Resources.get("BodyTextStyle").applyTo(captionLabel) // qmllint disable type
                captionLabel.font.bold = true
            }
        }
        TextLabel {
            id: valueLabel
            width: Math.max(0, infoRow.width - captionLabel.width - infoRow.spacing)
            wrapMode: Text.Wrap
            text: infoRow.value
            Component.onCompleted: Resources.get("BodyTextStyle").applyTo(valueLabel) // qmllint disable type
        }
    }

    // A separator line or a gap between blocks.
    component Line: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: CardPagesLook.separatorColor
    }

    // A tappable action text with its image at the end, and the line under it.
    component ActionRow: Column {
        id: action

        property string text

        signal tapped()

        Item {
            width: action.width
            height: actionLabel.implicitHeight + 20

            TextLabel {
                id: actionLabel
                x: 10
                y: 10
                text: action.text
                Component.onCompleted: Resources.get("LinkTextStyle").applyTo(actionLabel) // qmllint disable type
            }
            Image {
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                sourceSize.width: 20
                sourceSize.height: 20
                fillMode: Image.PreserveAspectFit
                source: CardPagesLook.actionRowImage
            }
            TapHandler {
                onTapped: action.tapped()
            }
        }
        Rectangle {
            width: action.width
            height: 1
            color: CardPagesLook.separatorColor
        }
    }

    Rectangle {
        anchors.fill: parent
        color: CardPagesLook.cardPageColor
    }

    AppScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        Item {
            width: scroll.availableWidth
            implicitHeight: Math.max(loading.implicitHeight, content.implicitHeight)

            StackPanel {
                id: loading
                objectName: "LoadingView"
                width: parent.width
                padding: 10
                backgroundColor: CardPagesLook.pageColor

                AppBusyIndicator {
                    running: false
                    color: CardPagesLook.blueColor
                }
            }

            Column {
                id: content
                objectName: "ContentStack"
                width: parent.width
                spacing: 0

                StackPanel {
                    width: parent.width
                    padding: 10
                    backgroundColor: CardPagesLook.pageColor

                    LoyaltyCardView {
                        id: card
                        objectName: "CardView"
                        width: parent.width
                        height: 175
                        cardNumber: root.viewModel.cardNumberValue

                        LoyaltyCardViewRenderer {
                            objectName: "Barcode"
                            anchors.fill: parent
                            cardNumber: card.cardNumber
                        }
                    }
                }

                Line {}
                Line {
                    height: 10
                    color: CardPagesLook.cardPageColor
                }
                Line {}

                StackPanel {
                    width: parent.width
                    padding: 10
                    backgroundColor: CardPagesLook.pageColor

                    InfoRow {
                        objectName: "RowOne"
                        visible: root.viewModel.rowOneVisible
                        caption: LocalizedText.text("CardCaptionOne")
                        value: root.viewModel.rowOneValue
                    }
                    InfoRow {
                        objectName: "RowTwo"
                        caption: LocalizedText.text("CardCaptionTwo")
                        value: root.viewModel.headerText
                    }
                    InfoRow {
                        objectName: "RowThree"
                        visible: root.viewModel.sectionFlag1
                        caption: LocalizedText.text("CardCaptionThree")
                        value: root.viewModel.rowThreeValue
                    }
                    InfoRow {
                        objectName: "RowFour"
                        caption: LocalizedText.text("CardCaptionFour")
                        value: root.viewModel.cardNumberValue
                    }
                }

                Line {}
                Line {
                    height: 10
                    color: CardPagesLook.cardPageColor
                }
                Line {
                    visible: root.viewModel.showsExtraInfo
                }

                Rectangle {
                    objectName: "Actions"
                    width: parent.width
                    height: actions.implicitHeight
                    visible: root.viewModel.showsExtraInfo
                    color: CardPagesLook.pageColor

                    Column {
                        id: actions
                        width: parent.width

                        ActionRow {
                            objectName: "FirstAction"
                            width: parent.width
                            visible: root.viewModel.sectionFlag3
                            text: LocalizedText.text("CardActionOneText")
                            onTapped: root.firstActionTapped()
                        }
                        ActionRow {
                            objectName: "SecondAction"
                            width: parent.width
                            visible: root.viewModel.sectionFlag4
                            text: LocalizedText.text("CardActionTwoText")
                            onTapped: root.secondActionTapped()
                        }
                    }
                }
            }
        }
    }
}
