import QtQuick
import QtQuick.Layouts
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls
import Brevinkart.Pages

// The header of the saved product list: the list name; the store line (while a store is chosen its
// name and the link that changes it, while none is chosen the choose-store link and the no-store
// text); the total of the list and of its ticked-off rows.
//
// The line marked `qmllint disable type` calls `Resources.get`, which qmllint 6.4 does not see on
// the singleton that stands for the application's dictionary.
Item {
    id: root

    required property ProductListViewModel viewModel
    required property ProductListPage page

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    implicitHeight: column.implicitHeight + 10

    ColumnLayout {
        id: column
        x: 10
        y: 10
        width: root.width - 20
        spacing: 4

        TextLabel {
            objectName: "ListNameLabel"
            Layout.fillWidth: true
            elide: Text.ElideRight
            font.bold: true
            font.pixelSize: 17
            text: root.viewModel.currentListName
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            rowSpacing: 4
            columnSpacing: 0

            TextLabel {
                Layout.row: 0
                Layout.column: 0
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                text: LocalizedText.text("StoreCaptionText")
                Component.onCompleted: root.styled(this, "CaptionTextStyle")
            }
            Item {
                objectName: "StoreLink"
                Layout.row: 0
                Layout.column: 1
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                implicitWidth: links.implicitWidth + 40
                implicitHeight: links.implicitHeight
                Column {
                    id: links
                    x: 30
                    TextLabel {
                        objectName: "ChangeStoreLink"
                        visible: root.viewModel.hasSelectedStore
                        text: LocalizedText.text("StatusLinkCommand")
                        Component.onCompleted: {
                            root.styled(this, "LinkTextStyle")
                            font.bold = true
                        }
                    }
                    TextLabel {
                        objectName: "ChooseStoreLink"
                        visible: root.viewModel.hasNoSelectedStore
                        text: LocalizedText.text("ChooseStoreText")
                        Component.onCompleted: {
                            root.styled(this, "LinkTextStyle")
                            font.bold = true
                        }
                    }
                }
                TapHandler {
                    // A finger's height around the one-line link, without spreading the header.
                    margin: Math.max(0, (44 - parent.height) / 2)
                    onTapped: root.page.showStores()
                }
            }

            TextLabel {
                objectName: "StoreNameLabel"
                Layout.row: 1
                Layout.column: 0
                Layout.columnSpan: 2
                Layout.fillWidth: true
                visible: root.viewModel.hasSelectedStore
                elide: Text.ElideRight
                text: root.viewModel.infoHeadline
                Component.onCompleted: {
                    root.styled(this, "BodyTextStyle")
                    font.bold = true
                }
            }
            TextLabel {
                objectName: "NoStoreLabel"
                Layout.row: 1
                Layout.column: 0
                Layout.columnSpan: 2
                Layout.fillWidth: true
                visible: root.viewModel.hasNoSelectedStore
                elide: Text.ElideRight
                text: LocalizedText.text("NoStoreSelectedText")
                Component.onCompleted: root.styled(this, "BodyTextStyle")
            }

            Row {
                Layout.row: 2
                Layout.column: 0
                Layout.alignment: Qt.AlignLeft
                rightPadding: 10
                spacing: 4
                TextLabel {
                    text: LocalizedText.text("FirstTotalCaption")
                    color: ControlLook.textColor
                    font.pixelSize: 15
                }
                TextLabel {
                    objectName: "TotalLabel"
                    text: root.viewModel.totalText
                    color: ControlLook.textColor
                    font.pixelSize: 15
                    font.bold: true
                }
            }
            Row {
                Layout.row: 2
                Layout.column: 1
                Layout.alignment: Qt.AlignRight
                rightPadding: 10
                spacing: 4
                TextLabel {
                    text: LocalizedText.text("SecondTotalCaption")
                    color: ControlLook.textColor
                    font.pixelSize: 15
                }
                TextLabel {
                    objectName: "CheckedTotalLabel"
                    text: root.viewModel.checkedTotalText
                    color: ControlLook.textColor
                    font.pixelSize: 15
                    font.bold: true
                }
            }
        }
    }
}
