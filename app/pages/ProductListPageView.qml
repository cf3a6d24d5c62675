import QtQuick
import QtQuick.Layouts
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls
import Brevinkart.Pages

// The saved product list page: the busy spinner, the panel of an empty list (picture, two texts and
// a button back to the search) and the rows under their header. The three follow the view model's
// flags, each on its own.
//
// Lines marked `qmllint disable type` call `Resources.get`, which qmllint 6.4 does not see on the
// singleton that stands for the application's dictionary, or read a view model's list model, a
// QAbstractItemModel that qmllint 6.4 has no type for. Lines marked `qmllint disable
// unqualified` read ids of this file inside the list's header and row components and the empty
// panel's loaded component: the engine finds them there, but qmllint 6.4 looks an id up only in
// the component that uses it.
Item {
    id: root

    required property ProductListViewModel viewModel
    required property ProductListPage page

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    ColumnLayout {
        objectName: "RootStack"
        anchors.fill: parent
        spacing: 0

        // The heading repeats the page title; no platform of ours shows it.
        TextLabel {
            objectName: "TitleLabel"
            Layout.fillWidth: true
            visible: false
            text: LocalizedText.text("ProductListPageTitle")
            Component.onCompleted: root.styled(this, "FormHeadingStyle")
        }

        Item {
            objectName: "BusyView"
            Layout.fillWidth: true
            implicitHeight: busy.implicitHeight + 80
            visible: root.viewModel.isBusy
            AppBusyIndicator {
                id: busy
                anchors.centerIn: parent
                running: root.viewModel.isBusy
                visible: root.viewModel.isBusy
                color: ControlLook.accentColor
            }
        }

        StackPanel {
            id: emptyPanel
            objectName: "EmptyPanel"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.viewModel.isEmpty
            Component.onCompleted: root.styled(this, "PanelLayoutStyle")

            // Made while the panel shows: a list with rows never needs it.
            Loader {
                width: parent.width
                active: emptyPanel.visible
                sourceComponent: Column {
                    topPadding: 40
                    spacing: 0

                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 120
                        height: 120
                        fillMode: Image.PreserveAspectFit
                        sourceSize.width: 240
                        source: root.page.emptyListIcon // qmllint disable unqualified
                    }
                    TextLabel {
                        objectName: "EmptyHeading"
                        anchors.horizontalCenter: parent.horizontalCenter
                        topPadding: 30
                        text: LocalizedText.text("EmptyListHeading")
                        Component.onCompleted: root.styled(this, "SwitchLabelStyle")
                    }
                    TextLabel {
                        x: 30
                        width: parent.width - 60
                        topPadding: 30
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: LocalizedText.text("EmptyListText")
                        Component.onCompleted: root.styled(this, "NoticeLabelStyle")
                    }
                    Item {
                        width: parent.width
                        height: emptyButton.implicitHeight + 30
                        AppButton {
                            id: emptyButton
                            objectName: "EmptyListButton"
                            x: 60
                            y: 30
                            width: parent.width - 120
                            text: LocalizedText.text("EmptyListButtonText")
                            textColor: "white"
                            backgroundColor: ControlLook.accentColor
                            onClicked: root.page.runEmptyListAction() // qmllint disable unqualified
                        }
                    }
                }
            }
        }

        StackPanel {
            id: listPanel
            objectName: "ListPanel"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.viewModel.hasItems
            Component.onCompleted: root.styled(this, "PanelLayoutStyle")

            ProductListPageListView {
                id: entries
                objectName: "EntriesList"
                width: listPanel.availableWidth
                height: listPanel.availableHeight
                model: root.viewModel.items // qmllint disable type
                header: ProductListHeader {
                    width: entries.width // qmllint disable unqualified
                    viewModel: root.viewModel // qmllint disable unqualified
                    page: root.page // qmllint disable unqualified
                }
                delegate: ListRow {
                    id: entry
                    required property ProductListItemViewModel modelData
                    width: entries.width // qmllint disable unqualified
                    height: cell.implicitHeight
                    LargeItemCell {
                        id: cell
                        width: entry.width
                        height: entry.height
                        row: entry.modelData
                    }
                }
            }
        }
    }
}
