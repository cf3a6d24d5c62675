import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Controls

// A row of pictures that scrolls sideways, each picture as high as the view. addImages adds the
// texts (names or addresses) not shown yet; nothing is ever taken away.
ScrollView {
    id: root

    readonly property alias strip: strip

    function addImages(images: var) {
        strip.addImages(images);
    }

    implicitHeight: 100
    contentHeight: availableHeight
    ScrollBar.vertical.policy: ScrollBar.AlwaysOff

    ImageStripModel {
        id: strip
    }

    Row {
        objectName: "ImageRow"
        height: root.availableHeight
        spacing: 8

        Repeater {
            model: strip.images
            delegate: Image {
                required property string modelData
                height: root.availableHeight // qmllint disable unqualified
                width: height
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
                source: PictureSource.of(modelData)
            }
        }
    }
}
