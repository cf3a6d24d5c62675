import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Controls

// The drawing of a RangeSliderView: a track, the bar between the thumbs and two round thumbs in
// the theme's primary colour. `from`, `to` and `stepping` are given once when it is made, and the
// view places the thumbs. A dragged thumb comes to rest where the view puts it (on a step, one
// step away from the other thumb); the view learns the values while they move and again when one
// is let go.
RangeSlider {
    id: root

    required property RangeSliderView view
    property double stepping: 0

    function report(moved: bool) {
        if (moved) root.view.thumbsMoved(root.first.value, root.second.value)
        else root.view.thumbsReleased(root.first.value, root.second.value)
    }

    padding: 10
    snapMode: RangeSlider.NoSnap

    first.onMoved: {
        const snapped = root.view.snapLower(root.first.value, root.second.value)
        if (snapped !== root.first.value) root.first.value = snapped
        root.report(true)
    }
    second.onMoved: {
        const snapped = root.view.snapUpper(root.second.value, root.first.value)
        if (snapped !== root.second.value) root.second.value = snapped
        root.report(true)
    }
    first.onPressedChanged: if (!root.first.pressed) root.report(false)
    second.onPressedChanged: if (!root.second.pressed) root.report(false)

    background: Item {
        x: root.leftPadding
        y: root.topPadding + root.availableHeight / 2 - 1
        width: root.availableWidth
        height: 2
        Rectangle {
            anchors.fill: parent
            color: ControlLook.separatorColor
        }
        Rectangle {
            x: root.first.visualPosition * parent.width
            width: (root.second.visualPosition - root.first.visualPosition) * parent.width
            height: parent.height
            color: ControlLook.primaryColor
            opacity: root.enabled ? 1 : 0.4
        }
    }

    first.handle: Rectangle {
        objectName: "lowerThumb"
        x: root.leftPadding + root.first.visualPosition * root.availableWidth - width / 2
        y: root.topPadding + root.availableHeight / 2 - height / 2
        width: 20
        height: 20
        radius: 10
        color: ControlLook.primaryColor
        opacity: root.enabled ? 1 : 0.4
    }
    second.handle: Rectangle {
        objectName: "upperThumb"
        x: root.leftPadding + root.second.visualPosition * root.availableWidth - width / 2
        y: root.topPadding + root.availableHeight / 2 - height / 2
        width: 20
        height: 20
        radius: 10
        color: ControlLook.primaryColor
        opacity: root.enabled ? 1 : 0.4
    }
}
