import QtQuick
import Brevinkart.Toolkit.Ui as Toolkit

// The layer under an open slide-in panel, over everything else in the
// window. Its colour is set by the page; a tap on it is the page's to handle,
// and no press reaches what lies below.
Rectangle {
    id: root
    property Toolkit.SlideInContentPage page
    objectName: "slideInBackdrop"
    anchors.fill: parent

    MouseArea {
        anchors.fill: parent
        onClicked: root.page.backdropTapped()
    }
}
