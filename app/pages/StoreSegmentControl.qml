import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Controls
import Brevinkart.Pages

// The store pages' three-segment control, drawn in the navigation bar in
// place of the title: outlined segments in the bar's text colour, the
// selected one filled. A tap hands the segment to the control's logic, which
// ignores the selected one.
//
// Lines marked `qmllint disable unqualified` read this file's root id inside
// the delegate: the engine finds it there, but qmllint 6.4 looks an id up only
// in the delegate that uses it.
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
                readonly property bool selected: root.segments.selectedIndex === segment.index // qmllint disable unqualified
                readonly property color tint: root.tint // qmllint disable unqualified

                objectName: "segment" + segment.index
                width: Math.max(72, segment.implicitContentWidth + 20)
                height: 28
                text: segment.modelData
                font.pixelSize: 13
                font.weight: Font.DemiBold
                onClicked: root.segments.choose(segment.index) // qmllint disable unqualified

                background: Rectangle {
                    color: segment.selected ? segment.tint : "transparent"
                    opacity: segment.pressed && !segment.selected ? 0.3 : 1

                    Rectangle {
                        visible: segment.index > 0
                        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                        width: 1
                        color: segment.tint
                    }
                }
                contentItem: Label {
                    text: segment.text
                    font: segment.font
                    color: segment.selected ? ControlLook.accentColor : segment.tint
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
