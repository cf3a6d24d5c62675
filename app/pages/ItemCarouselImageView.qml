import QtQuick
import Brevinkart.Controls

// One image of the carousel, as large as the page allows without changing its proportions: a file
// name of the application's pictures or a web address (through the image cache).
Image {
    id: root

    required property string imageText

    objectName: "CarouselImage"
    fillMode: Image.PreserveAspectFit
    sourceSize.width: root.width
    source: PictureSource.of(root.imageText)
}
