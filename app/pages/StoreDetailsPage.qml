import QtQuick
import QtQuick.Layouts
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls
import Brevinkart.ViewModels

// The store page: the map with the store's pin, the open state with today's hours, the address
// with the route icon and the telephone number, and the opening hours of the coming days. The
// page decides the open-state icon and texts; the taps run its route and call actions.
//
// Lines marked `qmllint disable type` call `Resources.get`, a member of the application's
// dictionary that qmllint 6.4 does not see through the singleton standing for it.
Item {
    id: root

    required property StoreDetailsViewModel viewModel
    // The page, for its texts, decisions and actions. Untyped: the page class is no QML type
    // (its view tree has its name); the page's tests load the tree and run each member.
    required property var page

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    AppScrollView {
        objectName: "StoreScroll"
        anchors.fill: parent
        contentWidth: availableWidth
        backgroundColor: "white"

        Column {
            width: root.width
            bottomPadding: 20

            Column {
                id: mainLayout
                objectName: "MainLayout"
                width: parent.width
                spacing: 8

                MapView {
                    objectName: "StoreMap"
                    width: mainLayout.width
                    height: 200
                }
                Row {
                    leftPadding: 20
                    spacing: 8

                    Image {
                        objectName: "OpenStateIcon"
                        width: 20
                        height: 20
                        anchors.verticalCenter: parent.verticalCenter
                        fillMode: Image.PreserveAspectFit
                        source: root.page.openStateIcon
                    }
                    TextLabel {
                        objectName: "TodayHoursLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.page.todayHoursText
                        Component.onCompleted: root.styled(this, "DetailTextStyle")
                    }
                }
                GridLayout {
                    x: 20
                    width: mainLayout.width - 40
                    columns: 3
                    rowSpacing: 4

                    TextLabel {
                        objectName: "AddressLabel"
                        Layout.row: 0
                        Layout.column: 0
                        Layout.rowSpan: 2
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: root.page.addressText
                        Component.onCompleted: root.styled(this, "DetailTextStyle")
                    }
                    Image {
                        objectName: "RouteIcon"
                        Layout.row: 0
                        Layout.column: 2
                        Layout.alignment: Qt.AlignRight
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 28
                        fillMode: Image.PreserveAspectFit
                        source: root.page.routeIcon

                        TapHandler {
                            onTapped: root.page.showRoute()
                        }
                    }
                    TextLabel {
                        objectName: "PhoneLabel"
                        Layout.row: 1
                        Layout.column: 2
                        Layout.alignment: Qt.AlignRight
                        text: root.page.phoneText
                        color: ControlLook.accentColor

                        TapHandler {
                            onTapped: root.page.callStore()
                        }
                    }
                }
                TextLabel {
                    objectName: "OpeningHoursHeading"
                    leftPadding: 20
                    rightPadding: 20
                    topPadding: 8
                    text: LocalizedText.text("OpeningHoursHeading")
                    Component.onCompleted: root.styled(this, "InfoHeadingStyle")
                }
            }
            OpeningHoursListView {
                objectName: "OpeningHoursList"
                x: 20
                width: root.width - 40
                viewModel: root.viewModel
            }
        }
    }
}
