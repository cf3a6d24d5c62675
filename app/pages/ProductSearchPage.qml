import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls

// The product search page: the results (a header with the search's title, the busy indicator
// of the first search, the product rows and a bar with the number of hits) or, in their place,
// the no-results panel, whose message and hint the page writes. The no-results button goes to
// the page through rescanRequested; the page wires the rows' events itself.
//
// Lines marked `qmllint disable type` call `Resources.get`: the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it.
//
// Lines marked `qmllint disable type` read a QAbstractItemModel property (a view model's list):
// the engine takes it as a model, but qmllint 6.4 has no type for QAbstractItemModel.
Item {
    id: root

    required property ProductSearchViewModel viewModel
    // Set by the page once the first search has ended: the bar then shows the number of hits and
    // the indicator of the first search goes.
    property bool firstSearchDone: false
    // The picture of the no-results panel, set by the page.
    property url noResultsImage

    signal rescanRequested

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    Rectangle {
        anchors.fill: parent
        color: Platform.runtimePlatform === 2 ? "#E0E0E0" : "white"
    }

    Item {
        id: noResultsPanel
        objectName: "NoResultsPanel"
        anchors.fill: parent
        visible: false

        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: 0

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96
                height: 96
                source: root.noResultsImage
                sourceSize.width: 192
                sourceSize.height: 192
                fillMode: Image.PreserveAspectFit
            }
            Item {
                width: parent.width
                height: noResultsTitleLabel.implicitHeight + 30
                TextLabel {
                    id: noResultsTitleLabel
                    objectName: "NoResultsTitleLabel"
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: LocalizedText.text("NoResultsTitleText")
                    Component.onCompleted: root.styled(this, "InfoHeadingStyle")
                }
            }
            Item {
                width: parent.width
                height: noResultsMessageLabel.implicitHeight + 30
                TextLabel {
                    id: noResultsMessageLabel
                    objectName: "NoResultsMessageLabel"
                    anchors.bottom: parent.bottom
                    x: 30
                    width: parent.width - 60
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    textFormat: Text.StyledText
                    font.pixelSize: 17
                }
            }
            Item {
                width: parent.width
                height: noResultsHintLabel.implicitHeight + 2
                TextLabel {
                    id: noResultsHintLabel
                    objectName: "NoResultsHintLabel"
                    anchors.bottom: parent.bottom
                    x: 30
                    width: parent.width - 60
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    Component.onCompleted: root.styled(this, "DetailTextStyle")
                }
            }
            Item {
                width: parent.width
                height: noResultsButton.implicitHeight + 30
                AppButton {
                    id: noResultsButton
                    objectName: "NoResultsButton"
                    anchors.bottom: parent.bottom
                    x: 60
                    width: parent.width - 120
                    text: LocalizedText.text("NoResultsButtonText")
                    textColor: "white"
                    backgroundColor: ControlLook.accentColor
                    onClicked: root.rescanRequested()
                }
            }
        }
    }

    Item {
        id: contentGrid
        objectName: "ContentGrid"
        anchors.fill: parent

        Column {
            id: header
            width: parent.width
            padding: 10
            spacing: 2

            TextLabel {
                objectName: "HeaderLabel"
                width: header.width - 20
                text: root.viewModel.headerText
                elide: Text.ElideRight
                Component.onCompleted: root.styled(this, "InfoHeadingStyle")
            }
            TextLabel {
                objectName: "TitleLabel"
                width: header.width - 20
                visible: Platform.runtimePlatform === 3
                text: root.viewModel.title
                Component.onCompleted: root.styled(this, "DetailTextStyle")
            }
        }

        AppBusyIndicator {
            id: busyIndicator
            objectName: "BusyIndicator"
            anchors.centerIn: header
            height: header.height
            width: height
            color: ControlLook.accentColor
            visible: root.viewModel.isBusy && !root.firstSearchDone
            running: busyIndicator.visible
        }

        ProductListView {
            objectName: "ProductList"
            anchors.top: header.bottom
            anchors.bottom: resultBarLabel.top
            width: parent.width
            visible: false
            items: root.viewModel.products // qmllint disable type
        }

        TextLabel {
            id: resultBarLabel
            objectName: "ResultBarLabel"
            anchors.bottom: parent.bottom
            width: parent.width
            padding: 6
            horizontalAlignment: Text.AlignHCenter
            text: root.firstSearchDone ? root.viewModel.resultCountText : LocalizedText.text("ResultBarInitialText")
            color: "white"
            backgroundColor: ControlLook.accentColor
            opacity: 0.8
            font.pixelSize: 13
        }
    }
}
