import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls

// The drawing of a KeyValueGridView: on white, the bold heading, the header row with the label
// names, then one row per variant: its name, then its values, every column equally wide; the
// current product's row highlighted in every cell; a tap on any cell taps its row.
//
// Lines marked `qmllint disable type` call `Resources.get`: the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it.
//
// Lines marked `qmllint disable unqualified` read ids of this file inside a delegate: the engine
// finds them there, but qmllint 6.4 looks an id up only in the delegate that uses it.
Rectangle {
    id: root

    required property KeyValueGridView view
    readonly property real columnWidth: root.width / Math.max(1, root.view.grid.columns)

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    color: "white"
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width

        TextLabel {
            objectName: "Heading"
            width: column.width
            text: LocalizedText.text("KeyValueGridHeading")
            Component.onCompleted: {
                root.styled(this, "ListTextStyle")
                font.bold = true
            }
        }

        Row {
            objectName: "HeaderRow"
            visible: root.view.grid.columns > 0

            Repeater {
                model: root.view.grid.header

                delegate: TextLabel {
                    id: headerCell

                    required property string modelData

                    width: root.columnWidth // qmllint disable unqualified
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: headerCell.modelData
                    Component.onCompleted: root.styled(this, "GridCellStyle") // qmllint disable unqualified
                }
            }
        }

        Repeater {
            objectName: "ValueGrid"
            model: root.view.grid

            delegate: Row {
                id: gridRow

                required property int index
                required property var cells
                required property bool highlighted

                objectName: "GridRow" + gridRow.index

                Repeater {
                    model: gridRow.cells

                    delegate: TextLabel {
                        id: cell

                        required property string modelData

                        width: root.columnWidth // qmllint disable unqualified
                        topPadding: 4
                        bottomPadding: 4
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: cell.modelData
                        Component.onCompleted: {
                            root.styled(this, "GridCellStyle") // qmllint disable unqualified
                            cell.backgroundColor = Qt.binding(() => gridRow.highlighted ? root.view.highlightColor : "transparent") // qmllint disable unqualified
                        }

                        TapHandler {
                            onTapped: root.view.tapRow(gridRow.index) // qmllint disable unqualified
                        }
                    }
                }
            }
        }
    }
}
