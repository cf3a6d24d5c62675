import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls

// The drawing of a DetailRowsView: on white, the busy box while a document loads, the bold title,
// then one row per document: its title on the left, the link text on the right.
//
// Lines marked `qmllint disable type` call `Resources.get`: the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it.
//
// Lines marked `qmllint disable unqualified` read ids of this file inside a delegate: the engine
// finds them there, but qmllint 6.4 looks an id up only in the delegate that uses it.
Rectangle {
    id: root

    required property DetailRowsView view

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    color: "white"
    implicitWidth: rows.implicitWidth
    implicitHeight: rows.implicitHeight

    Column {
        id: rows
        objectName: "Rows"
        x: 8
        width: root.width - 16

        Item {
            objectName: "BusyBox"
            visible: root.view.isLoading
            width: rows.width
            height: busy.implicitHeight + 40

            AppBusyIndicator {
                id: busy
                anchors.centerIn: parent
                running: true
                color: ControlLook.accentColor
            }
        }

        TextLabel {
            objectName: "Title"
            width: rows.width
            text: LocalizedText.text("DetailRowsTitle")
            Component.onCompleted: {
                root.styled(this, "ListTextStyle")
                font.bold = true
            }
        }

        Repeater {
            objectName: "RowRepeater"
            model: root.view.rows

            delegate: Item {
                id: row

                required property int index
                required property var model

                objectName: "Row" + row.index
                width: rows.width // qmllint disable unqualified
                implicitHeight: Math.max(name.implicitHeight, link.implicitHeight)
                height: implicitHeight

                TextLabel {
                    id: name
                    objectName: "Name"
                    anchors.left: parent.left
                    anchors.right: link.left
                    anchors.rightMargin: 8
                    elide: Text.ElideRight
                    text: row.model.Title
                    Component.onCompleted: root.styled(this, "ListTextStyle") // qmllint disable unqualified
                }
                TextLabel {
                    id: link
                    objectName: "Link"
                    anchors.right: parent.right
                    text: LocalizedText.text("DetailRowLinkText")
                    Component.onCompleted: root.styled(this, "ListValueTextStyle") // qmllint disable unqualified

                    TapHandler {
                        onTapped: root.view.tapValue(row.index) // qmllint disable unqualified
                    }
                }
            }
        }
    }
}
