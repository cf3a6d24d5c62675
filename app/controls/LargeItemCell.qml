import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls

// The row cell of a saved product list, drawing a LargeItemCellBase for its `row`: the check
// picture on the left and the action icon (it removes the row) on the right, the full height of
// the row; the name over the whole width between them, in at most two lines; under it, the texts
// of the row beside the quantity entry: the subtitle with the current price and the price (they
// wrap rather than run under the entry), the stock icon and text, the place line (only when
// there are places to show, so no caption stands alone) and the offer badges. 10 above and below.
//
// Lines marked `qmllint disable type` call `Resources.get`, which qmllint 6.4 does not see on
// the singleton that stands for the application's dictionary.
//
// Lines marked `qmllint disable unqualified` read this file's root id inside a loader's component:
// the engine finds it there, but qmllint 6.4 looks an id up only in the component that uses it.

LargeItemCellBase {
    id: root

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    // The side columns: the check picture, the quantity entry and the action icon.
    readonly property real pictureWidth: 54
    readonly property real quantityWidth: 64
    readonly property real iconWidth: 44
    readonly property real gap: 6

    objectName: "RowFrame"
    implicitWidth: 375
    implicitHeight: content.implicitHeight + 20

    // 1. The check picture: ticks the row off.
    Item {
        objectName: "PictureArea"
        x: 0
        y: 0
        width: root.pictureWidth
        height: root.height
        Image {
            objectName: "CheckImage"
            anchors.centerIn: parent
            width: 34
            height: 34
            fillMode: Image.PreserveAspectFit
            source: root.row ? root.iconUrl(root.row.checkImage) : ""
        }
        TapHandler {
            onTapped: root.tapPicture()
        }
    }

    // 5. The action icon: removes the row; a finger's width and the row's height.
    Item {
        objectName: "ActionIconArea"
        x: root.width - width
        y: 0
        width: root.iconWidth
        height: Math.max(root.height, 44)
        Image {
            objectName: "ActionIcon"
            anchors.centerIn: parent
            width: 24
            height: 24
            sourceSize.width: 48
            sourceSize.height: 48
            fillMode: Image.PreserveAspectFit
            source: root.actionIcon
        }
        TapHandler {
            onTapped: root.tapIcon()
        }
    }

    // The row's own touch area: everything between the check picture and the quantity opens the
    // product, the gaps between the texts too, so a finger never has to find a line of text.
    Item {
        objectName: "RowTapArea"
        x: root.pictureWidth
        y: 0
        width: root.width - root.pictureWidth - root.iconWidth - root.quantityWidth
        height: root.height
        TapHandler {
            onTapped: root.tapRow()
        }
    }

    // The texts stack in positioners of fixed widths rather than in layouts: every width here
    // follows from the row's, so nothing needs a layout's negotiation, and a row is made fast.
    Column {
        id: content
        x: root.pictureWidth
        y: 10
        width: root.width - root.pictureWidth - root.iconWidth
        spacing: 4

        // 2. The name.
        TextLabel {
            objectName: "NameLabel"
            width: content.width
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: root.row ? root.row.name : ""
            Component.onCompleted: root.styled(this, "RowTextStyle")
        }

        // The texts of the row beside the quantity entry, which stands centred on their height.
        Item {
            width: content.width
            height: Math.max(details.height, quantity.implicitHeight)

            Column {
                id: details
                width: parent.width - root.quantityWidth
                spacing: 2

                // 3. Subtitle, current price, price.
                Flow {
                    objectName: "PriceArea"
                    width: details.width
                    spacing: 0
                    TextLabel {
                        objectName: "SubtitleLabel"
                        width: Math.min(implicitWidth, parent.width)
                        rightPadding: 15
                        wrapMode: Text.Wrap
                        visible: text !== ""
                        text: root.row ? root.row.subtitle : ""
                        Component.onCompleted: root.styled(this, "SubtitleTextStyle")
                    }
                    TextLabel {
                        objectName: "CurrentPriceLabel"
                        rightPadding: 5
                        visible: root.row ? root.row.hasCurrentPrice : false
                        text: root.row ? root.row.currentPriceText : ""
                        color: root.priceColor
                        font.bold: true
                    }
                    TextLabel {
                        objectName: "PriceLabel"
                        text: root.row ? root.row.priceText : ""
                        color: "black"
                        font.bold: true
                    }
                }

                // 6. The stock: the icon (when there is one) at the top of the text.
                Item {
                    objectName: "StockArea"
                    width: details.width
                    height: Math.max(stockIcon.visible ? stockIcon.height : 0, stockLabel.implicitHeight)
                    visible: stockLabel.text !== ""
                    Image {
                        id: stockIcon
                        objectName: "StockIcon"
                        width: 16
                        height: 16
                        visible: root.row ? root.row.stockIcon !== "" : false
                        fillMode: Image.PreserveAspectFit
                        source: root.row ? root.iconUrl(root.row.stockIcon) : ""
                    }
                    TextLabel {
                        id: stockLabel
                        objectName: "StockLabel"
                        x: stockIcon.visible ? stockIcon.width + 4 : 0
                        width: parent.width - x
                        wrapMode: Text.Wrap
                        text: root.row ? root.row.stockText : ""
                        Component.onCompleted: root.styled(this, "ListTextStyle")
                    }
                }

                // 7. The places of the product in the store: the line is made only while there
                // is a place, so its caption never stands alone.
                Loader {
                    width: details.width
                    active: root.row ? root.row.hasNote : false
                    visible: active
                    sourceComponent: Flow {
                        objectName: "PlaceArea"
                        spacing: 4
                        TextLabel {
                            objectName: "PlaceCaption"
                            text: LocalizedText.text("AvailabilityCaptionText")
                            Component.onCompleted: {
                                root.styled(this, "ListTextStyle")
                                font.bold = true
                            }
                        }
                        TextLabel {
                            objectName: "NoteCaption"
                            text: LocalizedText.text("RowNoteText")
                            Component.onCompleted: root.styled(this, "ListTextStyle")
                        }
                        TextLabel {
                            objectName: "PlaceLabel"
                            width: Math.min(implicitWidth, parent.width)
                            wrapMode: Text.Wrap
                            text: root.row ? root.row.locationText : "" // qmllint disable unqualified
                            Component.onCompleted: root.styled(this, "ListTextStyle")
                        }
                    }
                }

                // 8 and 9. The offer badges, made only for a product that has one: side by side
                // when a product has both, the second under the first when the two do not fit
                // beside the quantity.
                Loader {
                    width: details.width
                    active: root.row ? root.row.showFirstBadge || root.row.showSecondBadge : false
                    visible: active
                    sourceComponent: Flow {
                        spacing: 4
                        TextLabel {
                            objectName: "FirstBadge"
                            leftPadding: 5
                            rightPadding: 5
                            topPadding: 2
                            bottomPadding: 2
                            visible: root.row ? root.row.showFirstBadge : false // qmllint disable unqualified
                            text: LocalizedText.text("FirstBadgeText")
                            Component.onCompleted: {
                                root.styled(this, "FirstBadgeTextStyle")
                                backgroundColor = root.firstBadgeColor
                            }
                        }
                        TextLabel {
                            objectName: "SecondBadge"
                            leftPadding: 5
                            rightPadding: 5
                            topPadding: 2
                            bottomPadding: 2
                            visible: root.row ? root.row.showSecondBadge : false // qmllint disable unqualified
                            text: LocalizedText.text("SecondBadgeText")
                            Component.onCompleted: {
                                root.styled(this, "SecondBadgeTextStyle")
                                backgroundColor = root.secondBadgeColor
                            }
                        }
                    }
                }
            }

            // 4. The quantity: whole numbers only, stored as corrected; an emptied entry shows
            // the default again.
            ExtendedEntry {
                id: quantity
                objectName: "QuantityEntry"
                x: parent.width - width
                y: (parent.height - height) / 2
                width: root.quantityWidth - root.gap
                hasBorder: true
                color: "black"
                inputMethodHints: Qt.ImhDigitsOnly
                onEditingFinished: {
                    const restored = root.restoredQuantity(quantity.text)
                    if (root.row) root.row.quantityText = restored
                    else quantity.text = restored
                }
                property NumericEntryBehavior numeric: NumericEntryBehavior {
                    entry: quantity
                    // Only the corrected text reaches the row: "0" is stored as the entry shows it, "1".
                    onCorrected: text => {
                        if (root.row && text !== "") root.row.quantityText = text
                    }
                }
            }
        }
    }
    // Not a plain binding: the entry's own edits would end it, and a reused cell would keep the
    // text of its last row.
    Binding {
        target: quantity
        property: "text"
        value: root.row ? root.row.quantityText : ""
    }
}
