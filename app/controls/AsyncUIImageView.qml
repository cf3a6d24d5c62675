import QtQuick
import Brevinkart.Controls

// An image that covers itself with a LoadingOverlay while its picture loads.
// Setting `address` (a web address) loads the picture through the host's
// image cache: the overlay shows until the picture is there or failed. The
// cache request belongs to the image: a view that is destroyed or given
// another address cancels the load it no longer needs.
Item {
    id: root

    property url address
    property string loadingText
    property alias fillMode: image.fillMode
    // The overlay currently shown; null when none.
    property LoadingOverlay overlay: null
    readonly property bool loading: root.overlay !== null
    readonly property alias status: image.status

    // Clears the picture and shows the overlay (one at most).
    function showLoading() {
        image.source = "";
        if (root.overlay !== null)
            return;
        root.overlay = overlayComponent.createObject(root, {
            "loadingText": root.loadingText
        });
    }

    // Fades the overlay out, if one is shown.
    function hideLoading() {
        if (root.overlay === null)
            return;
        root.overlay.hide();
        root.overlay = null;
    }

    function load() {
        if (String(root.address) === "") {
            image.source = "";
            root.hideLoading();
            return;
        }
        root.showLoading();
        image.source = AsyncImageSupport.source(root.address);
    }

    objectName: "asyncImageView"
    clip: true
    onAddressChanged: root.load()
    Component.onCompleted: root.load()

    Image {
        id: image
        objectName: "asyncImage"
        anchors.fill: parent
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        onStatusChanged: {
            if (image.status === Image.Ready || image.status === Image.Error)
                root.hideLoading();
        }
    }

    Component {
        id: overlayComponent
        LoadingOverlay {}
    }
}
