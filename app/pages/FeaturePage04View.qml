import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls
import Brevinkart.Pages

// The card list: one coloured tile per connected card, chosen by the card's Type (the dark tile
// with an extra row for Type 2, the light one for any other). A tapped tile is selected and
// handed to the page.
//
// The line marked `qmllint disable type` reads a QAbstractItemModel property, which qmllint 6.4
// has no type for (the engine takes it as the list's model). Lines marked
// `qmllint disable unqualified` read ids of this file inside a delegate: the engine
// finds them there, but qmllint 6.4 looks an id up only in the delegate that uses it.
Item {
    id: root

    required property FeaturePage01ViewModel viewModel

    signal itemTapped(var item)

    // A card's light tile; `dark` adds the extra row and the dark colour.
    component CardTile: Item {
        id: tile

        property var record
        property bool dark: false

        function field(name: string): string {
            const value = tile.record ? tile.record[name] : null
            return value === null || value === undefined ? "" : String(value)
        }

        width: parent ? parent.width : 0
        implicitHeight: body.implicitHeight + 20

        StackPanel {
            id: body
            x: 10
            y: 10
            width: tile.width - 20
            leftPadding: 10
            topPadding: 20
            rightPadding: 10
            bottomPadding: 20
            backgroundColor: tile.dark ? CardPagesLook.darkTileColor : CardPagesLook.blueColor

            TextLabel {
                objectName: "TileTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                font.pixelSize: NamedValues.fontSize("Large")
                font.bold: true
                color: CardPagesLook.tileTextColor
                text: tile.dark ? CardPagesLook.darkTileTitle : CardPagesLook.tileTitle
            }
            Row {
                visible: tile.dark
                spacing: 6
                TextLabel {
                    font.pixelSize: NamedValues.fontSize("Small")
                    font.bold: true
                    color: CardPagesLook.tileTextColor
                    text: LocalizedText.text("CardTileLabelC")
                }
                TextLabel {
                    objectName: "FourthField"
                    font.pixelSize: NamedValues.fontSize("Small")
                    color: CardPagesLook.tileTextColor
                    text: tile.field("Info3")
                }
            }
            Row {
                spacing: 6
                TextLabel {
                    font.pixelSize: NamedValues.fontSize("Small")
                    font.bold: true
                    color: CardPagesLook.tileTextColor
                    text: LocalizedText.text("CardTileLabelA")
                }
                TextLabel {
                    objectName: "FirstField"
                    font.pixelSize: NamedValues.fontSize("Small")
                    color: CardPagesLook.tileTextColor
                    text: tile.field("Info1")
                }
                TextLabel {
                    font.pixelSize: NamedValues.fontSize("Small")
                    color: CardPagesLook.tileTextColor
                    text: tile.field("Info2")
                }
            }
            Row {
                spacing: 6
                TextLabel {
                    font.pixelSize: NamedValues.fontSize("Small")
                    font.bold: true
                    color: CardPagesLook.tileTextColor
                    text: LocalizedText.text("CardTileLabelB")
                }
                TextLabel {
                    objectName: "ThirdField"
                    font.pixelSize: NamedValues.fontSize("Small")
                    color: CardPagesLook.tileTextColor
                    text: tile.field("Key")
                }
            }
        }
    }

    readonly property ItemTemplateSelector selector: ItemTemplateSelector {
        firstTemplate: Component {
            CardTile {
                objectName: "CardTile"
            }
        }
        secondTemplate: Component {
            CardTile {
                objectName: "DarkCardTile"
                dark: true
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: CardPagesLook.pageColor
    }

    ListView {
        id: list
        objectName: "CardList"
        anchors.fill: parent
        anchors.margins: 10
        clip: true
        currentIndex: -1
        model: root.viewModel.items // qmllint disable type

        delegate: Item {
            id: row

            required property var modelData
            required property int index

            width: ListView.view.width
            height: tile.height

            Loader {
                id: tile
                width: row.width
                sourceComponent: root.selector.select(row.modelData) // qmllint disable unqualified
            }
            Binding {
                target: tile.item
                property: "record"
                value: row.modelData
                when: tile.item !== null
            }
            // Over the tile: its panels would take the press from a handler of the row.
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    list.currentIndex = row.index // qmllint disable unqualified
                    root.itemTapped(row.modelData) // qmllint disable unqualified
                }
            }
        }
    }
}
