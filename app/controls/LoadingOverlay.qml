import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Controls

// A translucent panel with a spinner and a one-line label over the whole of
// its parent. It fades in to 0.75 over half a second when created; hide()
// fades it out over half a second and then destroys it.
Rectangle {
    id: overlay

    property alias loadingText: label.text
    readonly property real shownOpacity: 0.75
    readonly property int fadeMilliseconds: 500

    // Fades out, then goes.
    function hide() {
        fadeIn.stop();
        fadeOut.start();
    }

    objectName: "loadingOverlay"
    anchors.fill: parent
    color: AsyncImageSupport.panelColor
    opacity: 0

    BusyIndicator {
        id: spinner
        objectName: "loadingSpinner"
        running: true
        // The small spinner: horizontally centred, ending 20 above the middle.
        width: 32
        height: 32
        x: (overlay.width - spinner.width) / 2
        y: overlay.height / 2 - spinner.height - 20
    }

    Text {
        id: label
        objectName: "loadingLabel"
        x: 10
        y: overlay.height / 2 + 20
        width: overlay.width - 20
        height: 22
        color: AsyncImageSupport.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    NumberAnimation {
        id: fadeIn
        target: overlay
        property: "opacity"
        to: overlay.shownOpacity
        duration: overlay.fadeMilliseconds
    }

    SequentialAnimation {
        id: fadeOut
        NumberAnimation {
            target: overlay
            property: "opacity"
            to: 0
            duration: overlay.fadeMilliseconds
        }
        ScriptAction {
            script: overlay.destroy()
        }
    }

    Component.onCompleted: fadeIn.start()
}
