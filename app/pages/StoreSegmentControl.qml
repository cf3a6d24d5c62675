import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Controls
import Brevinkart.Pages

// The store pages' three-segment control, drawn in the navigation bar in
// place of the title: outlined segments in the bar's text colour, the
// selected one filled. A tap hands the segment to the control's logic, which
// ignores the selected one.
Rectangle {
    id: root

    required property StoreModeSegments segments
    // The bar's text colour.
    property color tint: "white"

    implicitWidth: segmentRow.implicitWidth + 2
    implicitHeight: 30
    radius: 5
    color: "transparent"
    border.color: root.tint
    border.width: 1

    Row {
        id: segmentRow
        anchors.centerIn: parent

        Repeater {
            model: root.segments.titles

            delegate: AbstractButton {
                id: segment

                required property int index
                required property string modelData
                readonly property bool selected: root.segments.selectedIndex === segment.index

                objectName: "segment" + segment.index
                width: Math.max(72, segmentText.implicitWidth + 20)
                height: root.implicitHeight - 2
                onClicked: root.segments.choose(segment.index)

                background: Rectangle {
                    color: segment.selected ? root.tint : "transparent"
                    opacity: segment.pressed && !segment.selected ? 0.3 : 1

                    Rectangle {
                        visible: segment.index > 0
                        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                        width: 1
                        color: root.tint
                    }
                }
                contentItem: Label {
                    id: segmentText
                    text: segment.modelData
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: segment.selected ? ControlLook.accentColor : root.tint
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
