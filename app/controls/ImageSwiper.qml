import QtQuick
import Brevinkart.Controls

// The image swiper: one picture of a list in view, its neighbours just outside to the left and
// right. A horizontal drag moves the three together; a drag of more than
// SwiperController.PageDistance points towards a neighbour slides to it in 200 ms, any other
// drag slides back. A tap runs the tap command. What is shown and loaded is the controller's.
Item {
    id: root

    property alias imageSources: controller.imageSources
    property alias selectedIndex: controller.selectedIndex
    property alias currentImage: controller.currentImage
    property alias nearEndThreshold: controller.nearEndThreshold
    property alias nearEndCommand: controller.nearEndCommand
    property alias tapCommand: controller.tapCommand
    property alias loadingText: controller.loadingText
    readonly property alias controller: controller
    // The strip of three pictures, for tests that follow a slide.
    readonly property alias stripOffset: strip.x
    readonly property alias sliding: slide.running

    // Ends a drag of `dx` points: slides to a neighbour or back.
    function finishDrag(dx: real) {
        const direction = controller.endDrag(dx);
        slide.direction = direction;
        slide.to = -direction * root.width;
        slide.restart();
    }

    component Picture: Item {
        id: picture

        property url source
        property bool loading
        property string loadingText

        Image {
            anchors.fill: parent
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            sourceSize.width: picture.width
            sourceSize.height: picture.height
            source: picture.source
        }
        LoadingOverlay {
            visible: picture.loading
            loadingText: picture.loadingText
        }
    }

    objectName: "imageSwiper"
    clip: true

    SwiperController {
        id: controller
    }

    Item {
        id: strip
        width: root.width
        height: root.height

        Picture {
            objectName: "previousPicture"
            width: root.width
            height: root.height
            x: -root.width
            source: controller.previousSource
            loading: controller.previousLoading
            loadingText: controller.loadingText
        }
        Picture {
            objectName: "centerPicture"
            width: root.width
            height: root.height
            source: controller.centerSource
            loading: controller.centerLoading
            loadingText: controller.loadingText
        }
        Picture {
            objectName: "nextPicture"
            width: root.width
            height: root.height
            x: root.width
            source: controller.nextSource
            loading: controller.nextLoading
            loadingText: controller.loadingText
        }
    }

    DragHandler {
        id: drag

        property real distance: 0

        target: null
        yAxis.enabled: false
        onTranslationChanged: {
            if (!drag.active)
                return;
            drag.distance = drag.translation.x;
            strip.x = drag.translation.x;
        }
        onActiveChanged: {
            if (drag.active) {
                slide.stop();
                drag.distance = 0;
            } else {
                root.finishDrag(drag.distance);
            }
        }
    }

    TapHandler {
        onTapped: controller.tap()
    }

    NumberAnimation {
        id: slide

        property int direction: 0

        target: strip
        property: "x"
        duration: 200
        onFinished: {
            // The neighbour becomes the picture in view before the strip goes back to rest.
            controller.completeSlide(slide.direction);
            strip.x = 0;
        }
    }
}
