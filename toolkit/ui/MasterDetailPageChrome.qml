import QtQuick
import Brevinkart.Toolkit.Ui as Toolkit

// A menu/detail page: the detail, and the menu either beside it (split) or
// sliding over it from the left with a dimmed backdrop (pop-over).
Item {
    id: root
    property Toolkit.MasterDetailPage menuDetail
    readonly property bool split: menuDetail ? menuDetail.isSplit : false
    readonly property bool presented: menuDetail ? menuDetail.isPresented : false
    readonly property real menuWidth: menuDetail ? menuDetail.masterWidth : 0

    Item {
        objectName: "detailArea"
        x: root.split ? root.menuWidth : 0
        width: root.width - x
        height: root.height
        clip: true
    }

    // While the menu lies over the detail, a finger on it or on the dimmed backdrop must not reach
    // the detail underneath as well. Handlers of every item under a finger see its press unless one
    // grabs it: this one does, below the menu and the backdrop, whose handlers have seen it by then.
    Item {
        objectName: "detailShield"
        anchors.fill: parent
        enabled: !root.split && (root.presented || slide.running)
        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds }
    }

    Rectangle {
        objectName: "backdrop"
        anchors.fill: parent
        color: "black"
        opacity: !root.split && root.presented ? 0.35 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
        TapHandler { onTapped: root.menuDetail.backdropTapped() }
    }

    Item {
        id: menu
        objectName: "masterArea"
        width: root.menuWidth
        height: root.height
        // Hidden left of the page; only showing and hiding it slide. Its width arriving with the
        // page (or changing on rotation) moves it while hidden, unseen.
        x: -width - shadow.width
        visible: root.split || root.presented || slide.running
        clip: true
        z: 1
        states: State {
            name: "shown"
            when: root.split || root.presented
            PropertyChanges { target: menu; x: 0 }
        }
        transitions: Transition {
            id: slide
            NumberAnimation { property: "x"; duration: 250; easing.type: Easing.OutCubic }
        }

        DragHandler {
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            onActiveChanged: if (!active) root.menuDetail.menuSwipeEnded(translation.x)
        }
    }

    Rectangle {
        id: shadow
        anchors { left: menu.right; top: parent.top; bottom: parent.bottom }
        width: 8
        visible: menu.visible && !root.split
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#40000000" }
            GradientStop { position: 1; color: "#00000000" }
        }
    }

    Rectangle {
        visible: root.split
        anchors { left: menu.right; top: parent.top; bottom: parent.bottom }
        width: 1
        color: "#C8C7CC"
        z: 1
    }

    Item {
        objectName: "edgeSwipeArea"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 20
        enabled: root.menuDetail && root.menuDetail.isGestureEnabled && !root.split && !root.presented
        z: 2
        DragHandler {
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            onActiveChanged: if (!active) root.menuDetail.edgeSwipeEnded(translation.x)
        }
    }
}
