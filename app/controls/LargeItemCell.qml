import QtQuick
import QtQuick.Layouts
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls

// The row cell of a saved product list, drawing a LargeItemCellBase for its `row`: the check
// picture, the name, the subtitle with the current price (when there is one) and the price, the
// quantity entry, the action icon, the stock icon and text, the place line and the two offer
// badges, in a grid of four columns and four rows, 10 above and below.
//
// Lines marked `qmllint disable type` call `Resources.get`, which qmllint 6.4 does not see on
// the singleton that stands for the application's dictionary.
LargeItemCellBase {
    id: root

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    implicitWidth: 375
    implicitHeight: grid.implicitHeight + 20

    GridLayout {
        id: grid
        x: 0
        y: 10
        width: root.width
        columns: 4
        rows: 4
        columnSpacing: 0
        rowSpacing: 0

        // 1. The check picture: ticks the row off.
        Item {
            objectName: "PictureArea"
            Layout.row: 0
            Layout.column: 0
            Layout.rowSpan: 3
            Layout.preferredWidth: 54
            Layout.fillHeight: true
            Image {
                objectName: "CheckImage"
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: -5
                width: 34
                height: 34
                fillMode: Image.PreserveAspectFit
                source: root.row ? root.iconUrl(root.row.checkImage) : ""
            }
            TapHandler {
                onTapped: root.tapPicture()
            }
        }

        // 2. The name.
        TextLabel {
            objectName: "NameLabel"
            Layout.row: 0
            Layout.column: 1
            Layout.columnSpan: 3
            Layout.fillWidth: true
            elide: Text.ElideRight
            text: root.row ? root.row.name : ""
            Component.onCompleted: root.styled(this, "RowTextStyle")
            TapHandler {
                onTapped: root.tapRow()
            }
        }

        // 3. Subtitle, current price, price.
        Row {
            objectName: "PriceArea"
            Layout.row: 1
            Layout.column: 1
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 0
            TextLabel {
                objectName: "SubtitleLabel"
                rightPadding: 15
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
            TapHandler {
                onTapped: root.tapRow()
            }
        }

        // 4. The quantity: whole numbers only; an emptied entry shows the default again.
        ExtendedEntry {
            id: quantity
            objectName: "QuantityEntry"
            Layout.row: 1
            Layout.column: 2
            Layout.rowSpan: 2
            Layout.preferredWidth: 64
            Layout.alignment: Qt.AlignVCenter
            hasBorder: true
            color: "black"
            inputMethodHints: Qt.ImhDigitsOnly
            onEditingFinished: {
                const restored = root.restoredQuantity(quantity.text)
                if (root.row) root.row.quantityText = restored
                else quantity.text = restored
            }
            onTextEdited: if (root.row && quantity.text !== "") root.row.quantityText = quantity.text
            property NumericEntryBehavior numeric: NumericEntryBehavior {
                entry: quantity
            }
        }
        // Not a plain binding: the entry's own edits would end it, and a reused cell would keep
        // the text of its last row.
        Binding {
            target: quantity
            property: "text"
            value: root.row ? root.row.quantityText : ""
        }

        // 5. The action icon: removes the row.
        Item {
            objectName: "ActionIconArea"
            Layout.row: 1
            Layout.column: 3
            Layout.rowSpan: 2
            Layout.preferredWidth: 44
            Layout.fillHeight: true
            Image {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: -5
                width: 24
                height: 24
                fillMode: Image.PreserveAspectCrop
                source: root.actionIcon
            }
            TapHandler {
                onTapped: root.tapIcon()
            }
        }

        // 6. The stock.
        Row {
            objectName: "StockArea"
            Layout.row: 2
            Layout.column: 1
            Layout.fillWidth: true
            spacing: 4
            Image {
                objectName: "StockIcon"
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                fillMode: Image.PreserveAspectFit
                source: root.row ? root.iconUrl(root.row.stockIcon) : ""
            }
            TextLabel {
                objectName: "StockLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: root.row ? root.row.stockText : ""
                Component.onCompleted: root.styled(this, "ListTextStyle")
            }
            TapHandler {
                onTapped: root.tapRow()
            }
        }

        // 7. The places of the product in the store.
        Row {
            objectName: "PlaceArea"
            Layout.row: 3
            Layout.column: 1
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 4
            TextLabel {
                text: LocalizedText.text("AvailabilityCaptionText")
                Component.onCompleted: {
                    root.styled(this, "ListTextStyle")
                    font.bold = true
                }
            }
            TextLabel {
                objectName: "NoteCaption"
                visible: root.row ? root.row.hasNote : false
                text: LocalizedText.text("RowNoteText")
                Component.onCompleted: root.styled(this, "ListTextStyle")
            }
            TextLabel {
                objectName: "PlaceLabel"
                text: root.row ? root.row.locationText : ""
                Component.onCompleted: root.styled(this, "ListTextStyle")
            }
            TapHandler {
                onTapped: root.tapRow()
            }
        }

        // 8 and 9. The offer badges, the second over the first.
        Item {
            Layout.row: 3
            Layout.column: 2
            Layout.columnSpan: 2
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
            implicitWidth: Math.max(firstBadge.implicitWidth, secondBadge.implicitWidth)
            implicitHeight: Math.max(firstBadge.implicitHeight, secondBadge.implicitHeight)
            TextLabel {
                id: firstBadge
                objectName: "FirstBadge"
                leftPadding: 5
                rightPadding: 5
                topPadding: 2
                bottomPadding: 2
                visible: root.row ? root.row.showFirstBadge : false
                text: LocalizedText.text("FirstBadgeText")
                Component.onCompleted: {
                    root.styled(this, "FirstBadgeTextStyle")
                    backgroundColor = root.firstBadgeColor
                }
            }
            TextLabel {
                id: secondBadge
                objectName: "SecondBadge"
                leftPadding: 5
                rightPadding: 5
                topPadding: 2
                bottomPadding: 2
                visible: root.row ? root.row.showSecondBadge : false
                text: LocalizedText.text("SecondBadgeText")
                Component.onCompleted: {
                    root.styled(this, "SecondBadgeTextStyle")
                    backgroundColor = root.secondBadgeColor
                }
            }
        }
    }
}
