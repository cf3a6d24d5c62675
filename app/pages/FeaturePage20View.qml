import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls
import Brevinkart.Pages

// The view tree of the reviews section, 10 in from every side on white: the busy indicator
// above the list of entry cards. A card, white, 10 from the next: the entry's rating as five
// stars with its date at the end, its title in bold (when it has one), its text, its two note
// lines with their icons (each only when it has one), its author, then one reply box per reply.
// Each card tells the page when it is shown and when it is tapped. Texts from the service are
// shown as they are, never as markup.
//
// Lines marked `qmllint disable type` call `Resources.get` (the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it) or read an item model, whose type qmllint 6.4 does not know. Lines marked
// `qmllint disable unqualified` read this file's root id inside the delegate: the engine finds
// it there, but qmllint 6.4 looks an id up only in the delegate that uses it.
Rectangle {
    id: root

    required property FeaturePage20ViewModel viewModel
    // Set by the page right after the tree is made.
    property EntryListControl control: null

    color: "white"

    AppBusyIndicator {
        id: busy
        objectName: "busyIndicator"
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        height: busy.visible ? busy.implicitHeight : 0
        color: ControlLook.accentColor
        running: root.viewModel.isBusy
        visible: root.viewModel.isBusy
    }

    EntryListViewB {
        id: entries
        objectName: "entryList"
        anchors.top: busy.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        currentIndex: -1
        model: root.control ? root.control.cards : null // qmllint disable type

        delegate: Item {
            id: card

            required property var model
            required property int index

            objectName: "entryCard"
            width: ListView.view.width
            height: frame.height + 20

            Component.onCompleted: root.control.rowAppearing(card.index) // qmllint disable unqualified

            TapHandler {
                onTapped: root.control.rowTapped() // qmllint disable unqualified
            }

            Rectangle {
                id: frame
                y: 10
                width: card.width
                height: texts.implicitHeight
                color: "white"

                Column {
                    id: texts
                    width: frame.width

                    Item {
                        width: texts.width
                        height: Math.max(stars.implicitHeight, date.implicitHeight)

                        RatingView {
                            id: stars
                            objectName: "rating"
                            rating: card.model.Number
                        }
                        TextLabel {
                            id: date
                            objectName: "dateText"
                            anchors.right: parent.right
                            text: card.model.DateText
                            Component.onCompleted: Resources.get("EntryBodyStyle").applyTo(this) // qmllint disable type
                        }
                    }
                    TextLabel {
                        objectName: "secondText"
                        width: texts.width
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        visible: card.model.ShowSecondText
                        text: card.model.SecondText
                        Component.onCompleted: {
                            Resources.get("EntryBodyStyle").applyTo(this) // qmllint disable type
                            font.bold = true
                        }
                    }
                    TextLabel {
                        objectName: "thirdText"
                        width: texts.width
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: card.model.ThirdText
                        Component.onCompleted: Resources.get("EntryBodyStyle").applyTo(this) // qmllint disable type
                    }
                    Column {
                        objectName: "notes"
                        topPadding: 15
                        visible: card.model.ShowNotes

                        Row {
                            objectName: "firstNote"
                            spacing: 5
                            visible: card.model.ShowFirstNote
                            Image {
                                width: 16
                                height: 16
                                fillMode: Image.PreserveAspectFit
                                source: root.control ? root.control.firstNoteIcon : "" // qmllint disable unqualified
                            }
                            TextLabel {
                                textFormat: Text.PlainText
                                text: card.model.FirstNote
                                Component.onCompleted: Resources.get("EntryBodyStyle").applyTo(this) // qmllint disable type
                            }
                        }
                        Row {
                            objectName: "secondNote"
                            spacing: 5
                            visible: card.model.ShowSecondNote
                            Image {
                                width: 16
                                height: 16
                                fillMode: Image.PreserveAspectFit
                                source: root.control ? root.control.secondNoteIcon : "" // qmllint disable unqualified
                            }
                            TextLabel {
                                textFormat: Text.PlainText
                                text: card.model.SecondNote
                                Component.onCompleted: Resources.get("EntryBodyStyle").applyTo(this) // qmllint disable type
                            }
                        }
                    }
                    TextLabel {
                        objectName: "firstText"
                        width: texts.width
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: card.model.FirstText
                        Component.onCompleted: Resources.get("ListTextStyle").applyTo(this) // qmllint disable type
                    }
                    EntryReplyRepeater {
                        objectName: "replies"
                        width: texts.width
                        itemsSource: card.model.Replies
                        itemTemplate: Component {
                            EntryReplyBox {}
                        }
                    }
                }
            }
        }
    }
}
