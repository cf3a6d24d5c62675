import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls
import Brevinkart.ViewModels

// The information page: the app's name and introduction, the contact block with its two
// tappable values, the link block (tappable as a whole, padding included) and the information
// rows. Taps go to the page.
//
// Lines marked `qmllint disable type` call `Resources.get`, a member of the application's
// dictionary that qmllint 6.4 does not see through the singleton standing for it.
Item {
    id: root

    required property FeatureViewModel01 viewModel
    // The page, for its texts, decisions and actions. Untyped: the page class is no QML type
    // (its view tree has its name); the page's tests load the tree and run each member.
    required property var page

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    AppScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        backgroundColor: "white"

        Column {
            id: content
            width: root.width
            padding: 20
            bottomPadding: 20
            spacing: 4

            TextLabel {
                objectName: "ApplicationName"
                text: root.page.applicationName
                Component.onCompleted: root.styled(this, "InfoHeadingStyle")
            }
            TextLabel {
                objectName: "Intro"
                width: content.width - 40
                wrapMode: Text.WordWrap
                text: LocalizedText.text("InfoIntroText")
                Component.onCompleted: root.styled(this, "DetailTextStyle")
            }
            TextLabel {
                topPadding: 20
                text: LocalizedText.text("InfoContactHeading")
                Component.onCompleted: root.styled(this, "InfoHeadingStyle")
            }
            // Caption and value in one line, in one type size; the value is the link.
            Item {
                width: content.width - 40
                height: Math.max(firstLabel.implicitHeight, firstValue.implicitHeight) + 8

                TextLabel {
                    id: firstLabel
                    objectName: "FirstLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: LocalizedText.text("InfoFirstLabel")
                    Component.onCompleted: root.styled(this, "DetailTextStyle")
                }
                TextLabel {
                    id: firstValue
                    objectName: "FirstValue"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: LocalizedText.text("InfoFirstValue")
                    Component.onCompleted: {
                        root.styled(this, "DetailTextStyle");
                        color = ControlLook.accentColor;
                    }

                    TapHandler {
                        margin: 12 // a finger-sized target around the text
                        onTapped: root.page.firstAction()
                    }
                }
            }
            // Caption and value in one line, in one type size; the value is the link.
            Item {
                width: content.width - 40
                height: Math.max(secondLabel.implicitHeight, secondValue.implicitHeight) + 8

                TextLabel {
                    id: secondLabel
                    objectName: "SecondLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: LocalizedText.text("InfoSecondLabel")
                    Component.onCompleted: root.styled(this, "DetailTextStyle")
                }
                TextLabel {
                    id: secondValue
                    objectName: "SecondValue"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: LocalizedText.text("InfoSecondValue")
                    Component.onCompleted: {
                        root.styled(this, "DetailTextStyle");
                        color = ControlLook.accentColor;
                    }

                    TapHandler {
                        margin: 12 // a finger-sized target around the text
                        onTapped: root.page.secondAction()
                    }
                }
            }
            // The whole block answers a tap, its top padding included.
            Item {
                objectName: "LinkBlock"
                width: content.width - 40
                height: linkText.implicitHeight + 20

                TextLabel {
                    id: linkText
                    y: 20
                    text: LocalizedText.text("InfoLinkText")
                    color: ControlLook.accentColor
                    font.bold: true
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.page.onLinkTapped()
                }
            }
            TextLabel {
                topPadding: 20
                text: LocalizedText.text("InfoListHeading")
                Component.onCompleted: root.styled(this, "InfoHeadingStyle")
            }
            InfoListView {
                objectName: "InfoList"
                width: content.width - 40
                viewModel: root.viewModel
            }
        }
    }
}
