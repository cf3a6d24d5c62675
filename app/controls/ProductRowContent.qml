import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Controls

// What a product row shows, laid out from the row's values: the picture (fading in once loaded,
// a spinner while it loads), name, record line and second line at the left, the prices with the
// unit price at the right, the badge and the five stars below them.
Item {
    id: root

    property real rowWidth
    property string name
    property string recordText
    property string secondaryText
    property string priceText
    property string unitPriceText
    property string badgeText
    property color badgeColor
    property var starStates
    property url imageSource
    readonly property real textX: 75
    Image {
        id: picture
        objectName: "productImage"
        x: 10
        y: 10
        width: 55
        height: 55
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: root.imageSource
        opacity: picture.status === Image.Ready ? 1 : 0
        Behavior on opacity {
            NumberAnimation {
                duration: 500
            }
        }
    }
    BusyIndicator {
        x: 10 + (55 - width) / 2
        y: 10 + (55 - height) / 2
        width: 30
        height: 30
        running: picture.status === Image.Loading
        visible: picture.status === Image.Loading
    }
    Column {
        id: texts
        x: root.textX
        y: 10
        width: root.rowWidth - root.textX - 150
        Label {
            objectName: "productName"
            width: texts.width
            height: 20
            text: root.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 15
            color: ControlLook.primaryColor
        }
        Label {
            objectName: "recordLine"
            width: texts.width
            height: 20
            visible: root.recordText !== ""
            text: root.recordText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 12
            color: ControlLook.secondaryTextColor
        }
        Label {
            width: texts.width
            height: 20
            text: root.secondaryText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 12
            color: ControlLook.secondaryTextColor
        }
    }
    Column {
        id: prices
        x: root.rowWidth - 125 - 20
        y: 10 + (root.recordText !== "" ? 40 : 20)
        width: 125
        Label {
            objectName: "priceLine"
            width: prices.width
            height: 20
            text: root.priceText
            textFormat: Text.StyledText
            horizontalAlignment: Text.AlignRight
            font.pixelSize: 14
            color: ControlLook.textColor
        }
        Label {
            objectName: "unitPriceLine"
            width: prices.width
            height: 20
            visible: root.unitPriceText !== ""
            text: root.unitPriceText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            font.pixelSize: 10
            color: ControlLook.textColor
        }
    }
    Label {
        objectName: "badge"
        x: root.rowWidth - width - 20
        y: prices.y + prices.height
        visible: root.badgeText !== ""
        text: root.badgeText
        textFormat: Text.PlainText
        leftPadding: 5
        rightPadding: 5
        font.pixelSize: 14
        color: ControlLook.searchFieldColor
        background: Rectangle {
            color: root.badgeColor
        }
    }
    Row {
        x: root.textX
        y: prices.y + prices.height + 3
        spacing: 5
        Repeater {
            model: root.starStates
            StarIcon {
                id: star
                required property int modelData
                width: 10
                height: 10
                starState: star.modelData
            }
        }
    }
}
