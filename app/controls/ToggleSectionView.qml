import QtQuick
import Brevinkart.Controls

// Pages through a list of pictures: one large picture, arrows to the previous and next one
// (each only where there is one), and a dot per picture marking the current one. A tap on the
// large picture is reported as imageTapped. What is shown is the ImagePagerModel's.
Item {
    id: root

    property alias images: pager.images
    property alias currentIndex: pager.currentIndex
    readonly property alias pager: pager

    signal imageTapped

    implicitWidth: 320
    implicitHeight: mainImage.height + 44

    ImagePagerModel {
        id: pager
        onImageTapped: root.imageTapped()
    }

    Image {
        id: mainImage
        objectName: "MainImage"
        width: root.width
        height: 200
        sourceSize.width: mainImage.width
        sourceSize.height: mainImage.height
        fillMode: Image.PreserveAspectFit
        source: PictureSource.of(pager.mainImage)
        TapHandler {
            onTapped: pager.raiseImageTapped()
        }
    }

    Item {
        anchors.top: mainImage.bottom
        width: root.width
        height: 44

        Image {
            objectName: "PreviousArrow"
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            sourceSize.width: 24
            sourceSize.height: 24
            source: pager.previousArrow
            visible: pager.previousVisible
            TapHandler {
                onTapped: pager.showPrevious()
            }
        }
        Row {
            objectName: "DotRow"
            anchors.centerIn: parent
            spacing: 6

            Repeater {
                model: pager.dots.marks
                delegate: Rectangle {
                    required property bool modelData
                    width: 8
                    height: 8
                    radius: 4
                    color: modelData ? ControlLook.accentColor : ControlLook.separatorColor
                }
            }
        }
        Image {
            objectName: "NextArrow"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            sourceSize.width: 24
            sourceSize.height: 24
            source: pager.nextArrow
            visible: pager.nextVisible
            TapHandler {
                onTapped: pager.showNext()
            }
        }
    }
}
