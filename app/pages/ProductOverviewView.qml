import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls
import Brevinkart.Pages

// The overview tab of a product: rating and prices, price note and badges, the two extra price
// lists, the add and stock buttons, the stock at the customer's store, the variants, four
// information lines and the documents, one under the other in a scroll view. The page handles
// what the customer does through the root's signals.
//
// Lines marked `qmllint disable type` call `Resources.get`, which qmllint 6.4 does not see on the
// singleton that stands for the application's dictionary, or hand the view model to a view's
// QObject property, which qmllint 6.4 refuses for a view model of another module although it is
// a QObject.
AppScrollView {
    id: root

    required property ProductDetailsViewModel viewModel

    signal addClicked
    signal showStores
    signal variantTapped(var item)
    signal detailValueTapped(var item)

    objectName: "OverviewScroll"
    contentWidth: root.availableWidth
    Component.onCompleted: Resources.get("ProductCardScrollStyle").applyTo(this) // qmllint disable type

    Item {
        width: root.availableWidth
        implicitHeight: mainStack.implicitHeight + 20

        Column {
            id: mainStack
            objectName: "MainStack"
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 0

            // The category path: not shown on this platform.
            ItemContentViewA {
                objectName: "ItemContentA"
                width: mainStack.width
                visible: false
                entryIndex: root.viewModel.categoryEntryIndex
            }
            ItemContentViewB {
                objectName: "ItemContentB"
                width: mainStack.width
                visible: false
                entryIndex: root.viewModel.categoryEntryIndex
            }

            Column {
                id: headerGrid
                objectName: "HeaderGrid"
                width: mainStack.width

                Row {
                    width: headerGrid.width
                    height: Math.max(rating.implicitHeight, priceLabel.implicitHeight)
                    spacing: 8
                    RatingView {
                        id: rating
                        objectName: "Rating"
                        anchors.verticalCenter: parent.verticalCenter
                        rating: root.viewModel.averageRating
                    }
                    Item {
                        width: Math.max(0, headerGrid.width - rating.width - priceLabel.width - secondPriceLabel.width - 24)
                        height: 1
                    }
                    TextLabel {
                        id: priceLabel
                        objectName: "PriceLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.viewModel.priceText
                        Component.onCompleted: Resources.get("PriceTextStyle").applyTo(this) // qmllint disable type
                    }
                    TextLabel {
                        id: secondPriceLabel
                        objectName: "SecondPriceLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.viewModel.ordinaryPriceText
                        textFormat: Text.StyledText
                        Component.onCompleted: Resources.get("SecondPriceTextStyle").applyTo(this) // qmllint disable type
                    }
                }
                TextLabel {
                    objectName: "PriceNote"
                    anchors.right: parent.right
                    visible: root.viewModel.hasPriceNote
                    text: root.viewModel.priceNoteText
                    Component.onCompleted: Resources.get("PriceNoteTextStyle").applyTo(this) // qmllint disable type
                }
                // Both badges share one place: with both flags set they lie on top of each other.
                Item {
                    width: headerGrid.width
                    height: Math.max(firstBadge.visible ? firstBadge.height : 0, secondBadge.visible ? secondBadge.height : 0)
                    Rectangle {
                        id: firstBadge
                        objectName: "FirstBadge"
                        anchors.right: parent.right
                        visible: root.viewModel.showFirstBadge
                        width: firstBadgeText.implicitWidth + 10
                        height: firstBadgeText.implicitHeight + 4
                        color: ProductPageLook.firstBadgeColor
                        TextLabel {
                            id: firstBadgeText
                            x: 5
                            y: 2
                            text: LocalizedText.text("FirstBadgeText")
                            Component.onCompleted: Resources.get("FirstBadgeTextStyle").applyTo(this) // qmllint disable type
                        }
                    }
                    Rectangle {
                        id: secondBadge
                        objectName: "SecondBadge"
                        anchors.right: parent.right
                        visible: root.viewModel.showSecondBadge
                        width: secondBadgeText.implicitWidth + 10
                        height: secondBadgeText.implicitHeight + 4
                        color: ProductPageLook.secondBadgeColor
                        TextLabel {
                            id: secondBadgeText
                            x: 5
                            y: 2
                            text: LocalizedText.text("SecondBadgeText")
                            Component.onCompleted: Resources.get("SecondBadgeTextStyle").applyTo(this) // qmllint disable type
                        }
                    }
                }
            }

            SecondPriceLineListView {
                objectName: "MemberPrices"
                width: mainStack.width
                visible: root.viewModel.hasMemberPrices
                viewModel: root.viewModel
            }
            PriceLineListView {
                objectName: "SpecialPrices"
                width: mainStack.width
                visible: root.viewModel.hasSpecialPrices
                viewModel: root.viewModel
            }

            AppButton {
                objectName: "AddButton"
                width: mainStack.width
                text: LocalizedText.text("AddToListButtonText")
                onClicked: root.addClicked()
                Component.onCompleted: Resources.get("BlueButtonStyle").applyTo(this) // qmllint disable type
            }
            Item {
                width: 1
                height: 8
            }
            AppButton {
                objectName: "StoresButton"
                width: mainStack.width
                text: LocalizedText.text("AvailabilityButtonText")
                onClicked: root.showStores()
                Component.onCompleted: Resources.get("BlueButtonStyle").applyTo(this) // qmllint disable type
            }

            Column {
                objectName: "Availability"
                width: mainStack.width
                topPadding: 10
                spacing: 4

                TextLabel {
                    objectName: "AvailabilityTitle"
                    width: parent.width
                    text: root.viewModel.infoHeadline
                    elide: Text.ElideRight
                    Component.onCompleted: {
                        Resources.get("ListTextStyle").applyTo(this) // qmllint disable type
                        font.bold = true
                    }
                }
                Row {
                    width: parent.width
                    spacing: 6
                    Image {
                        objectName: "AvailabilityIcon"
                        width: 20
                        height: 20
                        anchors.verticalCenter: parent.verticalCenter
                        fillMode: Image.PreserveAspectFit
                        source: PictureSource.of(root.viewModel.statusImageSource)
                    }
                    TextLabel {
                        objectName: "AvailabilityText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.viewModel.statusText
                        Component.onCompleted: Resources.get("ListTextStyle").applyTo(this) // qmllint disable type
                    }
                    Item {
                        objectName: "AvailabilityLink"
                        width: linkText.implicitWidth + 30
                        height: linkText.implicitHeight + 5
                        TextLabel {
                            id: linkText
                            x: 20
                            text: root.viewModel.storeButtonText
                            Component.onCompleted: {
                                Resources.get("ListValueTextStyle").applyTo(this) // qmllint disable type
                                font.bold = true
                            }
                        }
                        TapHandler {
                            onTapped: root.showStores()
                        }
                    }
                }
                TextLabel {
                    text: LocalizedText.text("AvailabilityCaptionText")
                    wrapMode: Text.NoWrap
                    Component.onCompleted: {
                        Resources.get("ListTextStyle").applyTo(this) // qmllint disable type
                        font.bold = true
                    }
                }
                TextLabel {
                    objectName: "AvailabilityDetailLabel"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: root.viewModel.shownStockText
                    Component.onCompleted: Resources.get("ListTextStyle").applyTo(this) // qmllint disable type
                }
            }

            KeyValueGridView {
                objectName: "Variants"
                width: mainStack.width
                visible: root.viewModel.hasRelatedProducts
                bindingContext: root.viewModel // qmllint disable type
                onItemTapped: item => root.variantTapped(item)
            }

            Column {
                objectName: "InfoLines"
                width: mainStack.width
                topPadding: 10
                TextLabel {
                    objectName: "InfoLine1"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: root.viewModel.infoLine1Text
                    Component.onCompleted: {
                        Resources.get("ListTextStyle").applyTo(this) // qmllint disable type
                        font.bold = true
                    }
                }
                TextLabel {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: root.viewModel.infoLine2Text
                    Component.onCompleted: Resources.get("ListTextStyle").applyTo(this) // qmllint disable type
                }
                TextLabel {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: root.viewModel.infoLine3Text
                    Component.onCompleted: Resources.get("ListTextStyle").applyTo(this) // qmllint disable type
                }
                TextLabel {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: root.viewModel.infoLine4Text
                    Component.onCompleted: Resources.get("ListTextStyle").applyTo(this) // qmllint disable type
                }
            }

            DetailRowsView {
                objectName: "Documents"
                width: mainStack.width
                visible: root.viewModel.hasDocuments
                bindingContext: root.viewModel // qmllint disable type
                onValueTapped: item => root.detailValueTapped(item)
            }
        }
    }
}
