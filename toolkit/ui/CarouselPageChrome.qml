import QtQuick

// A carousel page: the children side by side in a strip that follows the
// finger and glides to the current page when the finger lifts.
Item {
    id: root
    property QtObject carousel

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

    NumberAnimation {
        id: snap
        target: flick
        property: "contentX"
        duration: 250
        easing.type: Easing.OutCubic
    }

    function glide() {
        if (!root.carousel || root.carousel.currentIndex < 0) return
        snap.stop()
        snap.to = root.carousel.currentIndex * root.width
        snap.start()
    }

    Connections {
        target: root.carousel
        function onSnapRequested() { root.glide() }
        function onCurrentPageChanged() { if (!flick.dragging) root.glide() }
    }
    onWidthChanged: if (root.carousel && root.carousel.currentIndex >= 0) flick.contentX = root.carousel.currentIndex * width
}
