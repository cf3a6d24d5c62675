import QtQuick
import QtQuick.Layouts
import Brevinkart.Controls
import Brevinkart.ViewModels

// The side menu: the app's title over the list of menu entries, an icon and a title a row,
// with a thin rule along the menu's edge. A tapped row goes to the page (`selectEntry`).
//
// The line marked `qmllint disable type` reads an item model, whose type qmllint 6.4 does not
// know. Lines marked `qmllint disable unqualified` read ids of this file inside a delegate:
// the engine finds them there, but qmllint 6.4 looks an id up only in the delegate.
Item {
    id: root

    required property MenuViewModel viewModel
    // The page, for its texts, decisions and actions. Untyped: the page class is no QML type
    // (its view tree has its name); the page's tests load the tree and run each member.
    required property var page

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: ControlLook.accentColor

            Column {
                id: mainLayout
                objectName: "MainLayout"
                anchors.fill: parent
                topPadding: 20

                TextLabel {
                    objectName: "MenuTitle"
                    leftPadding: 20
                    topPadding: 10
                    bottomPadding: 20
                    text: root.page.appTitle
                    font.bold: true
                    font.pixelSize: 22
                    color: "white"
                }
                MenuListView {
                    id: menuList
                    objectName: "MenuList"
                    width: mainLayout.width
                    height: mainLayout.height - y
                    model: root.viewModel.menuItems // qmllint disable type
                    delegate: Item {
                        id: row
                        required property var model
                        required property int index
                        width: menuList.width // qmllint disable unqualified
                        height: 42

                        Image {
                            id: icon
                            x: 10
                            width: 24
                            height: 24
                            anchors.verticalCenter: parent.verticalCenter
                            fillMode: Image.PreserveAspectFit
                            source: root.page.iconUrl(row.model.Icon) // qmllint disable unqualified
                        }
                        TextLabel {
                            anchors.left: icon.right
                            anchors.leftMargin: 12
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.model.Title
                            color: "white"
                            verticalAlignment: Text.AlignVCenter
                        }
                        TapHandler {
                            onTapped: root.page.selectEntry(row.index) // qmllint disable unqualified
                        }
                    }
                }
            }
        }
        Rectangle {
            objectName: "EdgeRule"
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: "#666666"
        }
    }
}
