import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls

// The body both information pages share: a picture, a centred heading, a centred text and one
// button, stacked and centred in at least `minimumHeight`. What differs between the pages is set
// by them: the button's look and padding and the text's style.
//
// Lines marked `qmllint disable type` call `Resources.get`: the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it.
StackPanel {
    id: root

    property url picture
    property string heading
    property string text
    property string buttonText
    property real minimumHeight: 0
    // The second page's look: the message text style and the blue button style. Otherwise the
    // text is plain and the button white on the application's blue, with wider side padding.
    property bool styledLook: false
    readonly property alias headingLabel: headingLabel
    readonly property alias button: button

    signal buttonClicked()

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    Component.onCompleted: root.styled(root, "ContentBackgroundStyle")

    Item {
        width: root.availableWidth
        height: Math.max(inner.implicitHeight, root.minimumHeight - root.topPadding - root.bottomPadding)

        Column {
            id: inner
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Image {
                objectName: "InfoImage"
                anchors.horizontalCenter: parent.horizontalCenter
                // The pictures are line drawings: drawn large, at the size they are shown.
                width: Math.min(120, root.availableWidth)
                height: 120
                sourceSize.width: 120
                sourceSize.height: 120
                fillMode: Image.PreserveAspectFit
                source: root.picture
            }
            TextLabel {
                id: headingLabel
                objectName: "InfoHeadingLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 30
                text: root.heading
                Component.onCompleted: root.styled(headingLabel, "InfoHeadingStyle")
            }
            TextLabel {
                id: textLabel
                objectName: "InfoTextLabel"
                width: parent.width
                leftPadding: 30
                topPadding: 30
                rightPadding: 30
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                text: root.text
                Component.onCompleted: {
                    if (root.styledLook) root.styled(textLabel, "MessageTextStyle")
                }
            }
            Item {
                width: parent.width
                height: button.implicitHeight + button.y + (root.styledLook ? 20 : 0)

                AppButton {
                    id: button
                    objectName: "InfoButton"
                    x: root.styledLook ? 20 : 60
                    y: root.styledLook ? 20 : 30
                    width: parent.width - 2 * button.x
                    text: root.buttonText
                    Component.onCompleted: root.styled(button, "BlueButtonStyle")
                    onClicked: root.buttonClicked()
                }
            }
        }
    }
}
