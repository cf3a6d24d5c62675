import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Toolkit.Ui as Toolkit

// A navigation page: the bar (status strip, back or menu button, title or
// the page's title item, toolbar items) over the stack, and the layer modal
// pages are drawn in.
//
// Lines marked `qmllint disable unqualified` read ids of this file inside a
// delegate: the engine finds them there, but qmllint 6.4 looks an id up only
// in the delegate that uses it.
//
// Lines marked `qmllint disable type` read a QList<QObject*> property, which
// QML takes as an array and qmllint 6.4 has no type for.
Item {
    id: root
    property Toolkit.NavigationPage navigation
    readonly property Toolkit.Page current: navigation ? navigation.currentPage : null
    readonly property color barColor: navigation ? navigation.barBackgroundColor : "transparent"
    readonly property color textColor: navigation ? navigation.barTextColor : "white"

    Rectangle {
        id: bar
        objectName: "navigationBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 20 + 44
        color: root.barColor
        z: 1

        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: Qt.darker(root.barColor, 1.25)
        }

        Item {
            id: row
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 44

            AbstractButton {
                id: backButton
                objectName: "backButton"
                visible: root.navigation && root.navigation.canGoBack
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                leftPadding: 8
                rightPadding: 8
                // The back title may use the room beside a centred title (what is left of half the
                // bar once the title takes its own half-width), and never less than a fourth of
                // the bar. It reads the title's natural width, not its placed one, so the two
                // never wait on each other.
                readonly property real room: Math.max(row.width * 0.28,
                    (row.width - Math.min(titleLabel.implicitWidth, row.width * 0.5)) / 2 - 8)
                // At least a finger wide, from the screen's edge (where the arrow is drawn).
                width: Math.max(44, Math.min(implicitWidth, room))
                onClicked: root.navigation.goBack()
                contentItem: Row {
                    spacing: 4
                    opacity: backButton.pressed ? 0.4 : 1
                    Label {
                        text: "\u2039"
                        font.pixelSize: 34
                        color: root.textColor
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.verticalCenterOffset: -3
                    }
                    Label {
                        text: root.navigation ? root.navigation.backButtonText : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 17
                        color: root.textColor
                        // A back title that does not fit is left out rather than cut: the arrow
                        // alone says as much, as the platform's own bars do.
                        // (16: the arrow and the space after it)
                        readonly property bool fits: implicitWidth <= backButton.room - backButton.leftPadding
                                                                      - backButton.rightPadding - 16
                        width: fits ? implicitWidth : 0
                        opacity: fits ? 1 : 0
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }

            AbstractButton {
                id: menuButton
                objectName: "menuButton"
                visible: root.navigation && root.navigation.showsMenuButton
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                width: 52
                onClicked: root.navigation.openMenu()
                contentItem: Item {
                    opacity: menuButton.pressed ? 0.4 : 1
                    Column {
                        anchors.centerIn: parent
                        spacing: 5
                        Repeater {
                            model: 3
                            Rectangle { width: 22; height: 2; radius: 1; color: root.textColor } // qmllint disable unqualified
                        }
                    }
                }
            }

            // The current page's title item, when it has one, in place of the
            // title text. Only the current page's item hangs here: the one
            // before it is let go (its page still owns it).
            Item {
                id: titleSlot
                objectName: "titleSlot"
                anchors.centerIn: parent
                width: titleSlot.shown ? titleSlot.shown.width : 0
                height: titleSlot.shown ? titleSlot.shown.height : 0

                readonly property Item shown: root.current ? root.current.titleItem : null
                property Item placed: null

                function place() {
                    if (titleSlot.placed && titleSlot.placed !== titleSlot.shown)
                        titleSlot.placed.parent = null
                    titleSlot.placed = titleSlot.shown
                    if (titleSlot.shown)
                        titleSlot.shown.parent = titleSlot
                }
                onShownChanged: titleSlot.place()
                Component.onCompleted: titleSlot.place()
            }

            // The title stands in the middle of the bar when it fits there; a longer one moves
            // aside into the room between the buttons, and is cut only when that room is too small
            // even for a smaller type.
            Label {
                id: titleLabel
                objectName: "titleLabel"
                visible: !titleSlot.shown
                anchors.verticalCenter: parent.verticalCenter
                readonly property Item leftSide: backButton.visible ? backButton : menuButton
                readonly property real roomStart: (leftSide.visible ? leftSide.width : 0) + 8
                readonly property real roomEnd: row.width - (tools.width > 0 ? tools.width + tools.anchors.rightMargin : 0) - 8
                width: Math.max(0, Math.min(implicitWidth, roomEnd - roomStart))
                x: Math.max(roomStart, Math.min((row.width - width) / 2, roomEnd - width))
                text: root.current ? root.current.title : ""
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                // Beside a full toolbar a title a little too long gets a slightly smaller type
                // before it is cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 14
                color: root.textColor
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }

            Row {
                id: tools
                objectName: "toolbar"
                // Each item is a finger wide with the icon's margins inside it: no gap is needed
                // between them, and the room goes to the title.
                anchors { right: parent.right; rightMargin: 0; top: parent.top; bottom: parent.bottom }
                spacing: 0
                Repeater {
                    model: root.current ? root.current.toolbarItems : [] // qmllint disable type
                    delegate: AbstractButton {
                        id: tool
                        required property Toolkit.ToolbarItem modelData
                        objectName: "toolbarItem_" + modelData.text
                        height: tools.height // qmllint disable unqualified
                        width: Math.max(44, implicitWidth)
                        leftPadding: 8
                        rightPadding: 8
                        enabled: modelData.isEnabled
                        onClicked: modelData.activate()
                        // The icon or else the text; a row is as wide as the one shown.
                        contentItem: Row {
                            opacity: !tool.enabled ? 0.35 : tool.pressed ? 0.4 : 1
                            // The icon in the bar's text colour, whatever colour it was drawn in.
                            Image {
                                objectName: "toolbarIcon"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: tool.modelData.icon !== ""
                                width: 26
                                fillMode: Image.Pad
                                source: tool.modelData.icon === "" ? ""
                                        : "image://tinted/" + String(root.textColor).slice(-6) + "/" // qmllint disable unqualified
                                          + encodeURIComponent(tool.modelData.icon)
                                sourceSize.width: 24
                                sourceSize.height: 24
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: tool.modelData.icon === ""
                                text: tool.modelData.text
                                textFormat: Text.PlainText
                                font.pixelSize: 17
                                color: root.textColor // qmllint disable unqualified
                            }
                        }
                    }
                }
            }
        }
    }

    Item {
        objectName: "stackArea"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        clip: true
    }

    Item {
        objectName: "modalArea"
        anchors.fill: parent
        z: 2
    }
}
