import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls

// The whole content of the start page: a header band with the headline, the product search box
// and the two shortcut rows, the header picture, and below it either the card of the nearest
// store or the no-store block with its button. Every action is a command of the store finder;
// what the view decides itself, and the running of those commands, is its
// StoreFinderViewController's.
//
// The line marked `qmllint disable type` calls `Resources.get`, a member of the application's
// dictionary that qmllint 6.4 does not see through the singleton standing for it. Lines marked
// `qmllint disable unqualified` read ids of this file inside a delegate: the engine finds them
// there, but qmllint 6.4 looks an id up only in the delegate that uses it.
Item {
    id: root

    required property StoreFinderViewModel viewModel
    readonly property StoreFinderViewController finder: StoreFinderViewController {
        viewModel: root.viewModel
    }
    readonly property var store: root.viewModel.nearestStore

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    implicitWidth: 375
    implicitHeight: 667

    AppScrollView {
        anchors.fill: parent
        contentWidth: availableWidth

        Column {
            width: root.width

            // Rows 0 and 1: the band with the search and the shortcuts, the picture over both.
            Item {
                width: parent.width
                height: header.height + 70

                Rectangle {
                    anchors.fill: header
                    color: ControlLook.primaryColor
                }
                Column {
                    id: header
                    width: parent.width
                    padding: 20
                    spacing: 10

                    Label {
                        width: header.width - 40
                        text: LocalizedText.text("StartHeadline")
                        color: "white"
                        font.pixelSize: 22
                        font.bold: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                    }
                    CustomSearchBar {
                        objectName: "SearchBox"
                        width: header.width - 40
                        placeholderText: LocalizedText.text("SearchPlaceholder")
                        color: ControlLook.textColor
                        text: root.viewModel.searchText
                        onTextEdited: root.viewModel.searchText = text
                        onAccepted: root.finder.search()
                    }
                    // The entry of platforms without a search bar.
                    SearchTextEntry {
                        objectName: "SearchEntry"
                        width: header.width - 40
                        visible: false
                        placeholderText: LocalizedText.text("SearchPlaceholder")
                        onSearchRequested: function (text) {
                            root.finder.entrySearch(text);
                        }
                    }
                    MenuListView {
                        objectName: "MenuList"
                        width: header.width - 40
                        height: contentHeight
                        interactive: false
                        currentIndex: -1
                        model: root.finder.shortcuts
                        delegate: Item {
                            id: shortcutRow
                            required property var modelData
                            required property int index
                            width: ListView.view.width
                            height: 44

                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                leftPadding: 10
                                spacing: 20

                                Image {
                                    objectName: "ShortcutIcon"
                                    width: 24
                                    height: 24
                                    sourceSize.width: 24
                                    sourceSize.height: 24
                                    source: PictureSource.of(shortcutRow.modelData.Icon)
                                }
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: shortcutRow.modelData.Title
                                    textFormat: Text.PlainText
                                    color: "white"
                                    font.pixelSize: 17
                                }
                            }
                            TapHandler {
                                onTapped: root.finder.chooseShortcut(shortcutRow.index) // qmllint disable unqualified
                            }
                        }
                    }
                }
                Image {
                    objectName: "HeaderImage"
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: 100
                    width: 100
                    sourceSize.width: 100
                    sourceSize.height: 100
                    fillMode: Image.PreserveAspectFit
                    source: root.finder.headerImage
                }
            }

            // Row 2: the nearest store, or why there is none.
            Column {
                width: parent.width
                padding: 10
                spacing: 10

                Column {
                    objectName: "NoStoreBlock"
                    width: parent.width - 20
                    visible: root.finder.showsNoStore
                    padding: 15
                    spacing: 6

                    TextLabel {
                        objectName: "NoStoreTextLabel"
                        width: parent.width - 30
                        text: root.finder.noStoreText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        Component.onCompleted: root.styled(this, "MessageTextStyle")
                    }
                    TextLabel {
                        objectName: "NoStoreHintLabel"
                        width: parent.width - 30
                        text: root.finder.noStoreHint
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        Component.onCompleted: root.styled(this, "MessageTextStyle")
                    }
                }

                GridLayout {
                    objectName: "NearestStoreCard"
                    width: parent.width - 20
                    visible: root.finder.showsCard
                    columns: 2
                    rowSpacing: 4
                    columnSpacing: 0

                    Label {
                        objectName: "StoreName"
                        Layout.row: 0
                        Layout.column: 0
                        Layout.fillWidth: true
                        text: root.store ? root.store.Name : ""
                        textFormat: Text.PlainText
                        color: "black"
                        font.pixelSize: 22
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Image {
                        objectName: "RouteIcon"
                        Layout.row: 0
                        Layout.column: 1
                        Layout.rowSpan: 3
                        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        sourceSize.width: 32
                        sourceSize.height: 32
                        source: root.finder.routeIcon
                        TapHandler {
                            margin: 6 // a finger-sized target around the icon
                            onTapped: root.finder.showDirections()
                        }
                    }
                    Label {
                        objectName: "Address"
                        Layout.row: 1
                        Layout.column: 0
                        Layout.fillWidth: true
                        text: root.store ? root.store.Info1 : ""
                        textFormat: Text.PlainText
                        color: ControlLook.secondaryTextColor
                        font.pixelSize: 15
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "Distance"
                        Layout.row: 2
                        Layout.column: 0
                        text: root.viewModel.distanceText
                        textFormat: Text.PlainText
                        color: ControlLook.secondaryTextColor
                        font.pixelSize: 15
                    }
                    Label {
                        objectName: "OpeningHours"
                        Layout.row: 3
                        Layout.column: 0
                        Layout.fillWidth: true
                        text: root.store ? root.finder.openingHoursConverter.convert(root.store.Id) : ""
                        textFormat: Text.PlainText
                        color: ControlLook.secondaryTextColor
                        font.pixelSize: 15
                    }
                    Label {
                        objectName: "Phone"
                        Layout.row: 3
                        Layout.column: 1
                        Layout.alignment: Qt.AlignRight
                        text: root.store ? root.store.Phone : ""
                        textFormat: Text.PlainText
                        color: ControlLook.accentColor
                        font.pixelSize: 15
                        TapHandler {
                            margin: 13 // a finger-sized target around the number
                            onTapped: root.finder.callStore()
                        }
                    }
                    AppButton {
                        objectName: "NearestStoreButton"
                        Layout.row: 4
                        Layout.column: 0
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        Layout.topMargin: 5
                        text: LocalizedText.text("NearestStoreButtonText")
                        onClicked: root.finder.openNearestStore()
                        Component.onCompleted: root.styled(this, "WhiteButtonStyle")
                    }
                    AppButton {
                        objectName: "OtherStoresButton"
                        Layout.row: 5
                        Layout.column: 0
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        text: LocalizedText.text("OtherStoresButtonText")
                        textColor: "white"
                        backgroundColor: ControlLook.accentColor
                        onClicked: root.finder.openStores()
                    }
                }

                AppButton {
                    objectName: "FindStoresButton"
                    width: parent.width - 20
                    visible: root.finder.showsNoStore
                    text: LocalizedText.text("FindStoresButtonText")
                    onClicked: root.finder.openStores()
                    Component.onCompleted: root.styled(this, "BlueButtonStyle")
                }
            }
        }
    }
}
