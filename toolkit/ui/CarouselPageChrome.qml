import QtQuick
import Brevinkart.Toolkit.Ui as Toolkit

// A carousel page: the children side by side in a strip that follows the
// finger and glides to the current page when the finger lifts.
//
// Lines marked `qmllint disable unqualified` read ids of this file inside a
// delegate: the engine finds them there, but qmllint 6.4 looks an id up only
// in the delegate that uses it.
Item {
    id: root
    property Toolkit.CarouselPage carousel
    // The current page's dot; set by the page from the application's accent.
    property color accent

    Flickable {
        id: flick
        objectName: "carouselFlick"
        anchors.fill: parent
        clip: true
        contentWidth: strip.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        property real dragStart: 0

        onDraggingChanged: {
            if (dragging) {
                snap.stop()
                dragStart = contentX
            } else {
                cancelFlick()
                root.carousel.swipeEnded(dragStart, contentX)
            }
        }

        Item {
            id: strip
            objectName: "strip"
            width: root.width * (root.carousel ? root.carousel.count : 0)
            height: root.height
        }
    }

    // Which page is shown, as dots along the bottom.
    Row {
        objectName: "pageDots"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
        spacing: 8
        visible: root.carousel && root.carousel.count > 1
        Repeater {
            model: root.carousel ? root.carousel.count : 0
            Rectangle {
                required property int index
                width: 7
                height: 7
                radius: 3.5
                color: root.carousel && root.carousel.currentIndex === index ? root.accent : "#C7C7CC" // qmllint disable unqualified
            }
        }
    }

    NumberAnimation {
        id: snap
        target: flick
        property: "contentX"
        duration: 250
        easing.type: Easing.OutCubic
    }

    // Called by the page when the current child changed or a drag ended.
    function glide() {
        if (!root.carousel || root.carousel.currentIndex < 0 || flick.dragging) return
        snap.stop()
        snap.to = root.carousel.currentIndex * root.width
        snap.start()
    }

    // Without a glide: when the page arrives or the size changes.
    function jump() {
        if (!root.carousel || root.carousel.currentIndex < 0) return
        snap.stop()
        flick.contentX = root.carousel.currentIndex * root.width
    }
    onCarouselChanged: jump()
    onWidthChanged: jump()
}
