import QtQuick
import QtQuick.Layouts
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls
import Brevinkart.Pages

// The saved lists: one row per list name with the delete icon at its end, and the new-list button
// under the list. Taps go to the page, which guards them and runs the view model's commands.
//
// Lines marked `qmllint disable type` call `Resources.get`, which qmllint 6.4 does not see on the
// singleton that stands for the application's dictionary, or read a view model's list model, a
// QAbstractItemModel that qmllint 6.4 has no type for. Lines marked `qmllint disable
// unqualified` read ids of this file inside a row: the engine finds them there, but qmllint 6.4
// looks an id up only in the delegate that uses it.
Item {
    id: root

    required property SavedListsViewModel viewModel
    required property FeaturePage09 page

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 0

        // The heading repeats the page title; no platform of ours shows it.
        TextLabel {
            Layout.fillWidth: true
            visible: false
            text: LocalizedText.text("FeaturePage09Title")
            Component.onCompleted: root.styled(this, "FormHeadingStyle")
        }

        PlainListView {
            id: list
            objectName: "EntryList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            separatorsVisible: false
            model: root.viewModel.listNames // qmllint disable type
            currentIndex: -1
            delegate: Item {
                id: row
                required property string modelData
                required property int index
                objectName: "EntryRow_" + row.index
                width: list.width // qmllint disable unqualified
                height: Math.max(name.implicitHeight + 24, 44)

                Rectangle {
                    anchors.fill: parent
                    color: ControlLook.separatorColor
                    visible: list.currentIndex === row.index // qmllint disable unqualified
                }
                TextLabel {
                    id: name
                    objectName: "EntryName"
                    x: 10
                    width: row.width - 10 - icon.width
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: row.modelData
                    Component.onCompleted: root.styled(this, "RowTextStyle") // qmllint disable unqualified
                }
                Item {
                    anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: icon.left }
                    TapHandler {
                        onTapped: {
                            list.currentIndex = row.index // qmllint disable unqualified
                            root.page.selectRow(row.modelData) // qmllint disable unqualified
                        }
                    }
                }
                Item {
                    id: icon
                    objectName: "EntryIcon"
                    anchors.right: parent.right
                    width: 54
                    height: parent.height
                    Image {
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        fillMode: Image.PreserveAspectFit
                        sourceSize.width: 48
                        source: root.page.rowActionIcon // qmllint disable unqualified
                    }
                    TapHandler {
                        onTapped: root.page.removeRow(row.modelData) // qmllint disable unqualified
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            implicitHeight: newButton.implicitHeight + 15
            AppButton {
                id: newButton
                objectName: "NewListButton"
                x: 10
                y: 5
                width: parent.width - 20
                text: LocalizedText.text("FeaturePage09ActionText")
                onClicked: root.page.newList()
                Component.onCompleted: root.styled(this, "BlueButtonStyle")
            }
        }
    }
}
