import QtQuick
import QtQuick.Controls.Basic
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

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }
    function caption(label: TextLabel) {
        root.styled(label, "BodyTextStyle")
        label.font.bold = true
    }

    // A caption and its value side by side.
    component InfoRow: Row {
        property alias captionLabel: captionLabel
        property alias valueLabel: valueLabel

        spacing: 6

        TextLabel {
            id: captionLabel
            wrapMode: Text.NoWrap
        }
        TextLabel {
            id: valueLabel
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
        property alias label: actionLabel

        signal tapped()

        Item {
            width: action.width
            height: actionLabel.implicitHeight + 20

            TextLabel {
                id: actionLabel
                x: 10
                y: 10
                text: action.text
            }
            Image {
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                sourceSize: Qt.size(20, 20)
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
                        id: rowOne
                        objectName: "RowOne"
                        visible: root.viewModel.rowOneVisible
                        captionLabel.text: LocalizedText.text("CardCaptionOne")
                        valueLabel.text: root.viewModel.rowOneValue
                        Component.onCompleted: {
                            root.caption(rowOne.captionLabel)
                            root.styled(rowOne.valueLabel, "BodyTextStyle")
                        }
                    }
                    InfoRow {
                        id: rowTwo
                        objectName: "RowTwo"
                        captionLabel.text: LocalizedText.text("CardCaptionTwo")
                        valueLabel.text: root.viewModel.headerText
                        Component.onCompleted: {
                            root.caption(rowTwo.captionLabel)
                            root.styled(rowTwo.valueLabel, "BodyTextStyle")
                        }
                    }
                    InfoRow {
                        id: rowThree
                        objectName: "RowThree"
                        visible: root.viewModel.sectionFlag1
                        captionLabel.text: LocalizedText.text("CardCaptionThree")
                        valueLabel.text: root.viewModel.rowThreeValue
                        Component.onCompleted: {
                            root.caption(rowThree.captionLabel)
                            root.styled(rowThree.valueLabel, "BodyTextStyle")
                        }
                    }
                    InfoRow {
                        id: rowFour
                        objectName: "RowFour"
                        captionLabel.text: LocalizedText.text("CardCaptionFour")
                        valueLabel.text: root.viewModel.cardNumberValue
                        Component.onCompleted: {
                            root.caption(rowFour.captionLabel)
                            root.styled(rowFour.valueLabel, "BodyTextStyle")
                        }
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
                            id: firstAction
                            objectName: "FirstAction"
                            width: parent.width
                            visible: root.viewModel.sectionFlag3
                            text: LocalizedText.text("CardActionOneText")
                            Component.onCompleted: root.styled(firstAction.label, "LinkTextStyle")
                            onTapped: root.firstActionTapped()
                        }
                        ActionRow {
                            id: secondAction
                            objectName: "SecondAction"
                            width: parent.width
                            visible: root.viewModel.sectionFlag4
                            text: LocalizedText.text("CardActionTwoText")
                            Component.onCompleted: root.styled(secondAction.label, "LinkTextStyle")
                            onTapped: root.secondActionTapped()
                        }
                    }
                }
            }
        }
    }
}
