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
// has no type for (the engine takes it as the list's model); `styled` calls `Resources.get`,
// which qmllint 6.4 does not see on the singleton that stands for the application's dictionary. Lines marked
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

        function styled(item: Item, key: string) {
            Resources.get(key).applyTo(item) // qmllint disable type
        }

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
            Component.onCompleted: tile.styled(this, tile.dark ? "DarkCardTileStyle" : "CardTileStyle")

            TextLabel {
                objectName: "TileTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: tile.dark ? LocalizedText.text("DarkCardTileTitle") : LocalizedText.text("CardTileTitle")
                Component.onCompleted: tile.styled(this, "CardTileTitleStyle")
            }
            Row {
                visible: tile.dark
                spacing: 6
                TextLabel {
                    Component.onCompleted: tile.styled(this, "CardTileCaptionStyle")
                    text: LocalizedText.text("CardTileLabelC")
                }
                TextLabel {
                    objectName: "FourthField"
                    Component.onCompleted: tile.styled(this, "CardTileValueStyle")
                    text: tile.field("Info3")
                }
            }
            Row {
                spacing: 6
                TextLabel {
                    Component.onCompleted: tile.styled(this, "CardTileCaptionStyle")
                    text: LocalizedText.text("CardTileLabelA")
                }
                TextLabel {
                    objectName: "FirstField"
                    Component.onCompleted: tile.styled(this, "CardTileValueStyle")
                    text: tile.field("Info1")
                }
                TextLabel {
                    Component.onCompleted: tile.styled(this, "CardTileValueStyle")
                    text: tile.field("Info2")
                }
            }
            Row {
                spacing: 6
                TextLabel {
                    Component.onCompleted: tile.styled(this, "CardTileCaptionStyle")
                    text: LocalizedText.text("CardTileLabelB")
                }
                TextLabel {
                    objectName: "ThirdField"
                    Component.onCompleted: tile.styled(this, "CardTileValueStyle")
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
