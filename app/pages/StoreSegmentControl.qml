import QtQuick
import Brevinkart.Controls
import Brevinkart.Pages

// The store pages' three-segment control, drawn in the navigation bar in
// place of the title: outlined segments in the bar's text colour, the
// selected one filled. A tap hands the segment to the control's logic, which
// ignores the selected one.
//
// Each segment is a plain item with a tap handler rather than a button
// control: the page makes the control each time it opens, and the segments
// need no more than a frame, a text and a tap.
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

    // One segment: a frame, its title and a tap.
    component Segment: Item {
        id: segment

        required property int index
        required property StoreModeSegments segments
        required property color tint
        readonly property string title: segment.segments.titles[segment.index] ?? ""
        readonly property bool selected: segment.segments.selectedIndex === segment.index

        objectName: "segment" + segment.index
        width: Math.max(72, label.implicitWidth + 20)
        height: 28

        Accessible.role: Accessible.Button
        Accessible.name: segment.title
        Accessible.onPressAction: segment.segments.choose(segment.index)

        Rectangle {
            anchors.fill: parent
            color: segment.selected ? segment.tint : "transparent"
            opacity: tap.pressed && !segment.selected ? 0.3 : 1

            Rectangle {
                visible: segment.index > 0
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                width: 1
                color: segment.tint
            }
        }
        Text {
            id: label
            anchors.fill: parent
            text: segment.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: segment.selected ? ControlLook.accentColor : segment.tint
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        TapHandler {
            id: tap
            onTapped: segment.segments.choose(segment.index)
        }
    }

    // The three modes, always three: written out rather than repeated over the titles, which
    // spares the control a delegate model.
    Row {
        id: segmentRow
        anchors.centerIn: parent

        Segment { index: 0; segments: root.segments; tint: root.tint }
        Segment { index: 1; segments: root.segments; tint: root.tint }
        Segment { index: 2; segments: root.segments; tint: root.tint }
    }
}
