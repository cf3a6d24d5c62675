import QtQuick
import Brevinkart.Controls
import Brevinkart.Pages

// The first information page: picture, heading, text and a button that goes on, in a scroll
// view so that a small screen can reach the button.
Item {
    id: root

    signal continueTapped()

    AppScrollView {
        id: scroll
        objectName: "InfoScrollView"
        anchors.fill: parent
        contentWidth: availableWidth

        InformationContent {
            width: scroll.availableWidth
            minimumHeight: scroll.availableHeight
            picture: CardPagesLook.firstInformationImage
            heading: LocalizedText.text("FeaturePage11Heading")
            text: LocalizedText.text("FeaturePage11Text")
            buttonText: LocalizedText.text("FeaturePage11ButtonText")
            onButtonClicked: root.continueTapped()
        }
    }
}
