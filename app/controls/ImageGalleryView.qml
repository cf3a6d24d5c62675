import QtQuick
import Brevinkart.Controls

// A large picture over a row of up to four thumbnails of the last list shown. Tapping the large
// picture opens the full-screen carousel of the whole list on its first picture; thumbnails do
// nothing when tapped.
Item {
    id: root

    readonly property alias gallery: gallery
    // The height of the thumbnail row.
    property real thumbnailHeight: 70

    function showImages(images: var) {
        gallery.showImages(images);
    }

    implicitWidth: 320
    implicitHeight: 290

    ImageGalleryModel {
        id: gallery
    }

    Image {
        id: largeImage
        objectName: "LargeImage"
        width: root.width
        height: root.height - root.thumbnailHeight - 8
        sourceSize.width: largeImage.width
        sourceSize.height: largeImage.height
        fillMode: Image.PreserveAspectFit
        source: PictureSource.of(gallery.largeImage)
        TapHandler {
            onTapped: gallery.openCarousel(root)
        }
    }

    Row {
        objectName: "Thumbnails"
        anchors.bottom: parent.bottom
        height: root.thumbnailHeight

        Repeater {
            model: gallery.thumbnails
            delegate: Image {
                required property string modelData
                width: root.width / 4 // qmllint disable unqualified
                height: root.thumbnailHeight // qmllint disable unqualified
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
                source: PictureSource.of(modelData)
            }
        }
    }
}
