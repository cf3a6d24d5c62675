import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls
import Brevinkart.ViewModels

// The store list page: the stores by name or nearest first, the map with a
// pin per store, and the notice shown in nearest mode while the device gives
// no position (its texts made only while it shows). The page shows one of the three areas (listArea, StoreMap,
// PositionNotice) for its mode; the list itself hides while the rows are
// being rebuilt.
//
// The lines marked `qmllint disable type` call `Resources`, whose members the
// linter of Qt 6.4 does not see on the singleton that stands for the
// application's dictionary, or read a QAbstractItemModel property, which that
// linter has no type for (the engine hands it to the list as it is).
//
// The lines marked `qmllint disable unqualified` read this file's root id
// inside the notice's loaded component: the engine finds it there, but qmllint
// 6.4 looks an id up only in the component that uses it.
Rectangle {
    id: root

    required property StoreListViewModel viewModel

    function styled(item: Item, key: string) {
        if (Resources.contains(key)) // qmllint disable type
            Resources.get(key).applyTo(item) // qmllint disable type
    }

    objectName: "RootLayout"
    color: ControlLook.rowColor

    BusyIndicator {
        objectName: "busyIndicator"
        anchors.centerIn: parent
        running: root.viewModel.isBusy
        visible: root.viewModel.isBusy
    }

    Item {
        objectName: "listArea"
        anchors.fill: parent

        StoreList {
            objectName: "StoresList"
            anchors.fill: parent
            visible: root.viewModel.isNotBusy
            items: root.viewModel.stores // qmllint disable type
        }
    }

    MapView {
        objectName: "StoreMap"
        anchors.fill: parent
        visible: false
    }

    Column {
        id: notice
        objectName: "PositionNotice"
        anchors.centerIn: parent
        width: parent.width - 30
        padding: 15
        visible: false

        // The texts are made while the notice shows: most visits never see it.
        Loader {
            width: notice.width - 30
            active: notice.visible
            sourceComponent: Column {
                spacing: 8

                TextLabel {
                    id: noticeTitle
                    objectName: "noticeTitle"
                    width: parent.width
                    text: LocalizedText.text("PositionNoticeTitle")
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    Component.onCompleted: {
                        root.styled(noticeTitle, "NoticeLabelStyle") // qmllint disable unqualified
                        noticeTitle.font.pixelSize = NamedValues.fontSize("Medium")
                    }
                }
                TextLabel {
                    id: noticeText
                    objectName: "noticeText"
                    width: parent.width
                    text: LocalizedText.text("PositionNoticeText")
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    Component.onCompleted: root.styled(noticeText, "NoticeLabelStyle") // qmllint disable unqualified
                }
            }
        }
    }
}
