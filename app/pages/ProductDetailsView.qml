import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls
import Brevinkart.Pages

// One product on a single scrolling page: a busy view until the page has loaded the product,
// then cards on a grey page: header (category path, gallery, rating and prices, price note,
// badges), the two extra price lists, the add button, the stock block, the documents, the
// description (collapsed to 100 until its header row is tapped), the variants and one link row per
// section. What the customer does goes to the page through the root's signals; the page switches
// the busy view, the content and the description.
//
// What lies below the first screen (from the documents on) and the scroll bar are built only when
// the page sets `restBuilt`, after the first frame with the product is drawn: the customer sees
// the top of the page without waiting for the part he has to scroll to.
//
// The page scrolls in a plain Flickable, not a ScrollView: Qt's ScrollView keeps a mouse press on
// its own flickable from dragging it (only presses on a child item with a handler start a drag), so
// on a desktop most of the page did not move under a dragging finger. The Flickable takes a drag
// from any point and steals it from the tap handlers of the links and the gallery once it moves,
// so a tap still opens what it touches and a drag never does.
//
// The texts and controls take their look from the application's named styles through
// ProductPageLook's bindings while they are made, so that each text is laid out once, in its style.
//
// Lines marked `qmllint disable type` hand the view model to a view's QObject property: the
// linter of Qt 6.4 refuses that for a view model of another module although it is a QObject.
//
// The price lists and the part below the first screen are loaders' components that read this
// file's ids (`root`, `contentStack`): the engine finds them there, but qmllint 6.4 looks an id up
// only in the component that uses it, so `unqualified` is off for those lines.
Flickable {
    id: root

    required property ProductDetailsViewModel viewModel

    signal actionClicked
    signal descriptionToggled
    signal relatedProductTapped(var item)
    signal keyValueItemTapped(var item)
    signal showStores
    signal openSection(int row)

    // Whether the description shows all its text; the page switches it.
    property bool descriptionExpanded: false
    // Whether the product is shown instead of the busy view; the page switches it once loaded.
    property bool contentShown: false
    // Whether the page waits for its product: the busy indicator is made only then, never for a
    // product that was there by the time the page was made. The page sets it.
    property bool waiting: false
    // Whether the part below the first screen and the scroll bar are built; the page sets it once.
    property bool restBuilt: false

    // The product's section flags; none before the product is there.
    readonly property bool hasSimilar: root.viewModel.product ? root.viewModel.product.HasSectionB : false
    readonly property bool hasAccessories: root.viewModel.product ? root.viewModel.product.HasSectionC : false
    readonly property bool hasBoughtTogether: root.viewModel.product ? root.viewModel.product.HasSectionA : false

    // A bar of page grey between cards, and a line.
    component Spacer: Rectangle {
        width: parent ? parent.width : 0
        height: 10
        color: ProductPageLook.pageGrey
    }
    component Line: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: ProductPageLook.lineGrey
    }
    // One section link row: its text, a chevron, a tap that opens the section.
    component LinkRow: Item {
        id: link
        required property int row
        required property string text
        signal tapped(int row)
        width: parent ? parent.width : 0
        height: 44
        TextLabel {
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: link.width - 50
            text: link.text
            color: ProductPageLook.linkTextColor
            font: ProductPageLook.linkTextFont
        }
        Image {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            fillMode: Image.PreserveAspectFit
            source: ProductPageLook.chevron
        }
        TapHandler {
            onTapped: link.tapped(link.row)
        }
    }

    objectName: "DetailsScroll"
    clip: true
    contentWidth: root.width
    contentHeight: cell.implicitHeight
    flickableDirection: Flickable.VerticalFlick
    onRestBuiltChanged: {
        if (root.restBuilt && !root.ScrollBar.vertical)
            root.ScrollBar.vertical = scrollBar.createObject(root);
    }

    Component {
        id: scrollBar
        ScrollBar {}
    }

    Item {
        id: cell
        width: root.width
        height: cell.implicitHeight
        // From the page's own switch, not the items' `visible`: that turns false while another page
        // covers this one, and a height of 0 would throw the customer back to the top on his return.
        implicitHeight: root.contentShown ? contentStack.implicitHeight : loadingView.height

        Rectangle {
            id: loadingView
            objectName: "LoadingView"
            visible: !root.contentShown
            width: cell.width
            height: busy.implicitHeight + 20
            color: ProductPageLook.cardColor
            Loader {
                id: busy
                anchors.centerIn: parent
                active: root.waiting && !root.contentShown
                sourceComponent: AppBusyIndicator {
                    running: loadingView.visible // qmllint disable unqualified
                    color: ProductPageLook.busyIndicatorColor
                }
            }
        }

        Column {
            id: contentStack
            objectName: "ContentStack"
            width: cell.width
            spacing: 0
            visible: root.contentShown

            // Header card.
            Rectangle {
                width: contentStack.width
                height: header.implicitHeight + 20
                color: ProductPageLook.cardColor
                Column {
                    id: header
                    x: 10
                    y: 10
                    width: parent.width - 20
                    spacing: 4
                    // The category path, once the product's category is found in the list.
                    ItemContentViewA {
                        objectName: "ItemContentView"
                        width: header.width
                        visible: root.viewModel.categoryEntryIndex >= 0
                        entryIndex: root.viewModel.categoryEntryIndex
                    }
                    ImageGalleryView {
                        id: gallery
                        objectName: "ImageGallery"
                        width: header.width
                        height: root.viewModel.images.length > 0 ? gallery.implicitHeight : 0
                        visible: root.viewModel.images.length > 0
                        property var images: root.viewModel.images
                        onImagesChanged: gallery.showImages(gallery.images)
                        Component.onCompleted: gallery.showImages(gallery.images)
                    }
                    Row {
                        width: header.width
                        height: Math.max(rating.implicitHeight, priceLabel.implicitHeight)
                        spacing: 8
                        RatingView {
                            id: rating
                            objectName: "Rating"
                            anchors.verticalCenter: parent.verticalCenter
                            rating: root.viewModel.averageRating
                        }
                        Item {
                            width: Math.max(0, header.width - rating.width - priceLabel.width - secondPriceLabel.width - 24)
                            height: 1
                        }
                        Text {
                            id: priceLabel
                            textFormat: Text.PlainText
                            objectName: "PriceLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.viewModel.priceText
                            color: ProductPageLook.priceTextColor
                            font: ProductPageLook.priceTextFont
                        }
                        Text {
                            id: secondPriceLabel
                            objectName: "SecondPriceLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.viewModel.ordinaryPriceText
                            textFormat: Text.StyledText
                            color: ProductPageLook.secondPriceTextColor
                            font: ProductPageLook.secondPriceTextFont
                        }
                    }
                    Text {
                        objectName: "PriceNote"
                        textFormat: Text.PlainText
                        anchors.right: parent.right
                        visible: root.viewModel.hasPriceNote
                        text: root.viewModel.priceNoteText
                        color: ProductPageLook.priceNoteTextColor
                        font: ProductPageLook.priceNoteTextFont
                    }
                    // Both badges share one place: with both flags set they lie on top of each other.
                    // Each text lies on its style's background, as a styled label draws it.
                    Item {
                        width: header.width
                        height: Math.max(root.viewModel.showFirstBadge ? badgeA.height : 0,
                                        root.viewModel.showSecondBadge ? badgeB.height : 0)
                        Rectangle {
                            id: badgeA
                            objectName: "FirstBadge"
                            anchors.right: parent.right
                            visible: root.viewModel.showFirstBadge
                            width: badgeAText.implicitWidth + 10
                            height: badgeAText.implicitHeight + 4
                            color: ProductPageLook.firstBadgeColor
                            Rectangle {
                                x: 5
                                y: 2
                                width: badgeAText.implicitWidth
                                height: badgeAText.implicitHeight
                                color: ProductPageLook.firstBadgeTextBackground
                                Text {
                                    id: badgeAText
                                    textFormat: Text.PlainText
                                    text: LocalizedText.text("FirstBadgeText")
                                    color: ProductPageLook.firstBadgeTextColor
                                    font: ProductPageLook.firstBadgeTextFont
                                }
                            }
                        }
                        Rectangle {
                            id: badgeB
                            objectName: "SecondBadge"
                            anchors.right: parent.right
                            visible: root.viewModel.showSecondBadge
                            width: badgeBText.implicitWidth + 10
                            height: badgeBText.implicitHeight + 4
                            color: ProductPageLook.secondBadgeColor
                            Rectangle {
                                x: 5
                                y: 2
                                width: badgeBText.implicitWidth
                                height: badgeBText.implicitHeight
                                color: ProductPageLook.secondBadgeTextBackground
                                Text {
                                    id: badgeBText
                                    textFormat: Text.PlainText
                                    text: LocalizedText.text("SecondBadgeText")
                                    color: ProductPageLook.secondBadgeTextColor
                                    font: ProductPageLook.secondBadgeTextFont
                                }
                            }
                        }
                    }
                }
            }

            // Price list A (the member prices).
            Spacer { visible: root.viewModel.hasMemberPrices }
            Line { visible: root.viewModel.hasMemberPrices }
            Rectangle {
                objectName: "PriceListA"
                width: contentStack.width
                height: listA.height + 10
                visible: root.viewModel.hasMemberPrices
                color: ProductPageLook.cardColor
                // Made only for a product that has the list.
                Loader {
                    id: listA
                    x: 10
                    y: 10
                    width: parent.width - 20
                    active: root.viewModel.hasMemberPrices
                    sourceComponent: SecondPriceLineListView {
                        viewModel: root.viewModel // qmllint disable unqualified
                    }
                }
            }
            Spacer { visible: root.viewModel.hasMemberPrices }
            Line { visible: root.viewModel.hasMemberPrices }

            // Price list B (the special prices).
            Spacer { visible: root.viewModel.hasSpecialPrices }
            Line { visible: root.viewModel.hasSpecialPrices }
            Rectangle {
                objectName: "PriceListB"
                width: contentStack.width
                height: listB.height + 10
                visible: root.viewModel.hasSpecialPrices
                color: ProductPageLook.cardColor
                Loader {
                    id: listB
                    x: 10
                    y: 10
                    width: parent.width - 20
                    active: root.viewModel.hasSpecialPrices
                    sourceComponent: PriceLineListView {
                        viewModel: root.viewModel // qmllint disable unqualified
                    }
                }
            }
            Spacer { visible: root.viewModel.hasSpecialPrices }
            Line { visible: root.viewModel.hasSpecialPrices }

            // The add button.
            Rectangle {
                width: contentStack.width
                height: actionButton.implicitHeight + 20
                color: ProductPageLook.cardColor
                AppButton {
                    id: actionButton
                    objectName: "AddToListButtonText"
                    x: 10
                    y: 10
                    width: parent.width - 20
                    text: LocalizedText.text("AddToListButtonText")
                    textColor: ProductPageLook.actionButtonTextColor
                    backgroundColor: ProductPageLook.actionButtonBackground
                    onClicked: root.actionClicked()
                }
            }
            Spacer {}
            Line {}

            // The stock block.
            Rectangle {
                objectName: "InfoCard"
                width: contentStack.width
                height: info.implicitHeight + 20
                color: ProductPageLook.cardColor
                Column {
                    id: info
                    x: 10
                    y: 10
                    width: parent.width - 20
                    spacing: 4
                    Text {
                        objectName: "InfoHeadline"
                        textFormat: Text.PlainText
                        width: info.width
                        text: root.viewModel.infoHeadline
                        elide: Text.ElideRight
                        color: ProductPageLook.bodyTextColor
                        font: ProductPageLook.boldBodyTextFont
                    }
                    // The status, then the link to the stores; on a narrow phone the link keeps
                    // what the status leaves and wraps, and the status is cut at its end.
                    Row {
                        id: statusRow
                        width: info.width
                        spacing: 6
                        Image {
                            id: statusImage
                            objectName: "StatusImage"
                            width: 20
                            height: 20
                            anchors.verticalCenter: parent.verticalCenter
                            fillMode: Image.PreserveAspectFit
                            source: PictureSource.of(root.viewModel.statusImageSource)
                        }
                        Text {
                            id: statusText
                            textFormat: Text.PlainText
                            objectName: "StatusText"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(statusText.implicitWidth, statusRow.width - statusImage.width
                                            - statusLinkArea.width - 2 * statusRow.spacing)
                            elide: Text.ElideRight
                            text: root.viewModel.statusText
                            color: ProductPageLook.bodyTextColor
                            font: ProductPageLook.bodyTextFont
                        }
                        Item {
                            id: statusLinkArea
                            objectName: "StatusLink"
                            readonly property real room: statusRow.width - statusImage.width - 2 * statusRow.spacing
                                                         - Math.min(statusText.implicitWidth, statusRow.width / 3)
                            width: Math.min(statusLink.implicitWidth + 50, statusLinkArea.room)
                            height: Math.max(44, statusLink.height + 10)
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                id: statusLink
                                textFormat: Text.PlainText
                                x: 30
                                anchors.verticalCenter: parent.verticalCenter
                                width: statusLinkArea.width - 50
                                wrapMode: Text.WordWrap
                                text: root.viewModel.storeButtonText
                                color: ProductPageLook.linkTextColor
                                font: ProductPageLook.boldLinkTextFont
                            }
                            TapHandler {
                                onTapped: root.showStores()
                            }
                        }
                    }
                    // The stock detail under its caption; neither while there is no detail.
                    Row {
                        objectName: "AvailabilityRow"
                        width: info.width
                        spacing: 6
                        visible: root.viewModel.shownStockText.length > 0
                        Text {
                            id: caption
                            textFormat: Text.PlainText
                            text: LocalizedText.text("AvailabilityCaptionText")
                            wrapMode: Text.NoWrap
                            color: ProductPageLook.bodyTextColor
                            font: ProductPageLook.boldBodyTextFont
                        }
                        Text {
                            objectName: "InfoValueLabel"
                            width: info.width - caption.width - 6
                            wrapMode: Text.WordWrap
                            textFormat: Text.PlainText
                            text: root.viewModel.shownStockText
                            color: ProductPageLook.bodyTextColor
                            font: ProductPageLook.bodyTextFont
                        }
                    }
                }
            }

            // Below the first screen.
            // qmllint disable unqualified
            Loader {
                objectName: "BelowFirstScreen"
                width: contentStack.width
                active: root.restBuilt
                sourceComponent: Column {
                    width: contentStack.width
                    spacing: 0

                    // The documents.
                    Line { visible: root.viewModel.hasDocuments }
                    Spacer { visible: root.viewModel.hasDocuments }
                    Line { visible: root.viewModel.hasDocuments }
                    Rectangle {
                        objectName: "KeyValueCard"
                        width: contentStack.width
                        height: documents.height + 20
                        visible: root.viewModel.hasDocuments
                        color: ProductPageLook.cardColor
                        DetailRowsView {
                            id: documents
                            objectName: "Documents"
                            x: 10
                            y: 10
                            width: parent.width - 20
                            bindingContext: root.viewModel // qmllint disable type
                            onValueTapped: item => root.keyValueItemTapped(item)
                        }
                    }
                    Line {}
                    Spacer {}
                    Line {}

                    // The description.
                    Rectangle {
                        width: contentStack.width
                        height: description.height
                        color: ProductPageLook.cardColor
                        Column {
                            id: description
                            width: parent.width
                            Item {
                                id: descriptionContainer
                                objectName: "DescriptionContainer"
                                width: description.width
                                height: root.descriptionExpanded ? descriptionTexts.implicitHeight + 20 : 100
                                clip: true
                                Column {
                                    id: descriptionTexts
                                    x: 10
                                    y: 10
                                    width: parent.width - 20
                                    TextLabel {
                                        width: descriptionTexts.width
                                        wrapMode: Text.WordWrap
                                        textFormat: Text.PlainText
                                        text: root.viewModel.descriptionHeading
                                        color: ProductPageLook.bodyTextColor
                                        font: ProductPageLook.boldBodyTextFont
                                    }
                                    TextLabel {
                                        width: descriptionTexts.width
                                        wrapMode: Text.WordWrap
                                        textFormat: Text.PlainText
                                        text: root.viewModel.descriptionTextA
                                        color: ProductPageLook.bodyTextColor
                                        font: ProductPageLook.bodyTextFont
                                    }
                                    TextLabel {
                                        width: descriptionTexts.width
                                        wrapMode: Text.WordWrap
                                        textFormat: Text.PlainText
                                        text: root.viewModel.descriptionTextB
                                        color: ProductPageLook.bodyTextColor
                                        font: ProductPageLook.bodyTextFont
                                    }
                                    TextLabel {
                                        objectName: "DescriptionLabel"
                                        width: descriptionTexts.width
                                        wrapMode: root.descriptionExpanded ? Text.WordWrap : Text.NoWrap
                                        elide: root.descriptionExpanded ? Text.ElideNone : Text.ElideRight
                                        textFormat: Text.PlainText
                                        text: root.viewModel.descriptionTextC
                                        color: ProductPageLook.bodyTextColor
                                        font: ProductPageLook.bodyTextFont
                                    }
                                }
                            }
                            Line {}
                            Item {
                                objectName: "DescriptionHeader"
                                width: description.width
                                height: 40
                                TextLabel {
                                    x: 10
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: LocalizedText.text("ShowMoreText")
                                    color: ProductPageLook.linkTextColor
                                    font: ProductPageLook.linkTextFont
                                }
                                Image {
                                    objectName: "DescriptionToggleImage"
                                    anchors.right: parent.right
                                    anchors.rightMargin: 10
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 16
                                    height: 16
                                    fillMode: Image.PreserveAspectFit
                                    source: root.descriptionExpanded ? ProductPageLook.expandedArrow
                                                                     : ProductPageLook.collapsedArrow
                                }
                                TapHandler {
                                    onTapped: root.descriptionToggled()
                                }
                            }
                        }
                    }

                    // The variants.
                    Line { visible: root.viewModel.hasRelatedProducts }
                    Spacer { visible: root.viewModel.hasRelatedProducts }
                    Line { visible: root.viewModel.hasRelatedProducts }
                    Rectangle {
                        objectName: "RelatedProductsCard"
                        width: contentStack.width
                        height: variants.height + 20
                        visible: root.viewModel.hasRelatedProducts
                        color: ProductPageLook.cardColor
                        KeyValueGridView {
                            id: variants
                            objectName: "RelatedProducts"
                            x: 10
                            y: 10
                            width: parent.width - 20
                            bindingContext: root.viewModel // qmllint disable type
                            onItemTapped: item => root.relatedProductTapped(item)
                        }
                    }
                    Line {}
                    Spacer {}
                    Line { visible: root.viewModel.hasAnySection }

                    // The section links.
                    Rectangle {
                        objectName: "SectionLinks"
                        width: contentStack.width
                        height: links.implicitHeight
                        visible: root.viewModel.hasAnySection
                        color: ProductPageLook.cardColor
                        Column {
                            id: links
                            width: parent.width
                            LinkRow {
                                objectName: "SectionLink1"
                                row: 1
                                text: LocalizedText.text("FeaturePage16Title")
                                visible: root.viewModel.hasSectionRecords
                                onTapped: row => root.openSection(row)
                            }
                            Line { visible: root.viewModel.hasSectionRecords }
                            LinkRow {
                                objectName: "SectionLink2"
                                row: 2
                                text: LocalizedText.text("FeaturePage20Title")
                                visible: root.viewModel.hasRatingsA
                                onTapped: row => root.openSection(row)
                            }
                            Line { visible: root.viewModel.hasRatingsA }
                            LinkRow {
                                objectName: "SectionLink3"
                                row: 3
                                text: LocalizedText.text("FeaturePage07Title")
                                visible: root.viewModel.hasRatingsB
                                onTapped: row => root.openSection(row)
                            }
                            Line { visible: root.viewModel.hasRatingsB }
                            LinkRow {
                                objectName: "SectionLink4"
                                row: 4
                                text: LocalizedText.text("FeaturePage18Title")
                                visible: root.hasSimilar
                                onTapped: row => root.openSection(row)
                            }
                            Line { visible: root.hasSimilar }
                            LinkRow {
                                objectName: "SectionLink5"
                                row: 5
                                text: LocalizedText.text("FeaturePage06Title")
                                visible: root.hasAccessories
                                onTapped: row => root.openSection(row)
                            }
                            Line { visible: root.hasAccessories }
                            LinkRow {
                                objectName: "SectionLink6"
                                row: 6
                                text: LocalizedText.text("FeaturePage19Title")
                                visible: root.hasBoughtTogether
                                onTapped: row => root.openSection(row)
                            }
                            Line { visible: root.hasBoughtTogether }
                            LinkRow {
                                objectName: "SectionLink7"
                                row: 7
                                text: LocalizedText.text("FeaturePage08Title")
                                visible: root.viewModel.hasExtraItems
                                onTapped: row => root.openSection(row)
                            }
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
}
