import QtQuick
import Brevinkart.ViewModels
import Brevinkart.Controls

// A product's pictures in the image swiper (150 high), with a dot per picture under it that
// marks the one in view (none for a single picture). The picture in view follows the product's
// selected picture both ways; a tap opens the gallery.
Column {
    id: root

    required property ProductDetailsViewModel viewModel
    // The pictures' addresses or names.
    property var images: root.viewModel.images
    readonly property ImageCarouselModel model: ImageCarouselModel {
        viewModel: root.viewModel
    }
    readonly property alias carousel: carousel
    readonly property alias dots: dots

    spacing: 4

    ImageSwiper {
        id: carousel
        objectName: "Carousel"
        width: root.width
        height: 150
        imageSources: root.images
        selectedIndex: root.viewModel.selectedImageIndex
        onSelectedIndexChanged: root.viewModel.selectedImageIndex = carousel.selectedIndex
        tapCommand: root.model.galleryCommand
        loadingText: LocalizedText.text("LoadingText")
    }

    PageDots {
        id: dots
        count: carousel.imageSources.length
        currentIndex: carousel.selectedIndex
    }

    Row {
        objectName: "Dots"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6

        Repeater {
            model: dots.marks
            delegate: Rectangle {
                required property bool modelData
                width: 8
                height: 8
                radius: 4
                color: modelData ? ControlLook.accentColor : ControlLook.separatorColor
            }
        }
    }
}
