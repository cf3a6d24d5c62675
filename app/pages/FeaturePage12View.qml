import QtQuick
import Brevinkart.Controls
import Brevinkart.Pages

// The second information page: picture, heading, text and a button that starts the app anew,
// filling the page without scrolling.
Item {
    id: root

    signal restartTapped()

    InformationContent {
        objectName: "InfoRoot"
        anchors.fill: parent
        minimumHeight: height
        styledLook: true
        picture: CardPagesLook.secondInformationImage
        heading: LocalizedText.text("FeaturePage12Heading")
        text: LocalizedText.text("FeaturePage12Text")
        buttonText: LocalizedText.text("FeaturePage12ButtonText")
        onButtonClicked: root.restartTapped()
    }
}
