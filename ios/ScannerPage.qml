import QtQuick
import QtQuick.Controls.Basic
import QtMultimedia
import Brevinkart.Host as Host

// The barcode scanner over the whole window: the camera's picture with a viewfinder, the top and
// bottom texts, the flash button (only where the camera has a torch) and the cancel button.
// Without a camera it says so instead of showing a picture.
Rectangle {
    id: root
    anchors.fill: parent
    color: "black"

    required property Host.BarcodeScanner scanner

    // Presses never reach the pages underneath.
    MouseArea { anchors.fill: parent }

    VideoOutput {
        id: preview
        objectName: "scannerPreview"
        anchors.fill: parent
        visible: root.scanner.hasCamera
        fillMode: VideoOutput.PreserveAspectCrop
        Component.onCompleted: root.scanner.attachPreview(preview)
    }

    // The viewfinder: where the code should be.
    Rectangle {
        objectName: "scannerViewfinder"
        visible: root.scanner.hasCamera
        anchors.centerIn: parent
        width: parent.width * 0.8
        height: width * 0.6
        color: "transparent"
        border.color: "white"
        border.width: 2
        radius: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            x: 8
            width: parent.width - 16
            height: 2
            color: "#E53935"
        }
    }

    Label {
        objectName: "scannerTopText"
        visible: root.scanner.hasCamera
        anchors.top: parent.top
        anchors.topMargin: 48
        x: 24
        width: parent.width - 48
        text: root.scanner.topText
        color: "white"
        font.pixelSize: 17
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Label {
        objectName: "scannerNoCamera"
        visible: !root.scanner.hasCamera
        anchors.centerIn: parent
        width: parent.width - 64
        text: root.scanner.noCameraText
        color: "white"
        font.pixelSize: 20
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Label {
        objectName: "scannerBottomText"
        visible: root.scanner.hasCamera
        anchors.bottom: buttons.top
        anchors.bottomMargin: 24
        x: 24
        width: parent.width - 48
        text: root.scanner.bottomText
        color: "white"
        font.pixelSize: 15
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    component ScannerButton: AbstractButton {
        id: button
        height: 44
        padding: 12
        background: Rectangle {
            radius: 8
            color: button.checked ? "#FFD54F" : (button.pressed ? "#555555" : "#333333")
        }
        contentItem: Label {
            text: button.text
            color: button.checked ? "black" : "white"
            font.pixelSize: 17
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Row {
        id: buttons
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16

        ScannerButton {
            objectName: "scannerFlashButton"
            visible: root.scanner.hasTorch
            text: root.scanner.flashButtonText
            checked: root.scanner.torchOn
            onClicked: root.scanner.toggleTorch()
        }
        ScannerButton {
            objectName: "scannerCancelButton"
            text: root.scanner.cancelButtonText
            onClicked: root.scanner.cancel()
        }
    }
}
