import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Toolkit.Ui as Toolkit

// A tabbed page: the current child above a tab bar with one tab per child.
//
// Lines marked `qmllint disable unqualified` read ids of this file inside a
// delegate: the engine finds them there, but qmllint 6.4 looks an id up only
// in the delegate that uses it.
//
// Lines marked `qmllint disable type` read a QList<QObject*> property, which
// QML takes as an array and qmllint 6.4 has no type for.
Item {
    id: root
    property Toolkit.TabbedPage tabs

    Item {
        objectName: "tabArea"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }
        clip: true
    }

    Rectangle {
        id: bar
        objectName: "tabBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 49
        color: root.tabs ? root.tabs.barBackgroundColor : "#F9F9F9"

        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 1
            color: Qt.darker(bar.color, 1.15)
        }

        Row {
            anchors.fill: parent
            anchors.topMargin: 1
            Repeater {
                model: root.tabs ? root.tabs.pages : [] // qmllint disable type
                delegate: AbstractButton {
                    id: tab
                    required property Toolkit.Page modelData
                    required property int index
                    readonly property bool selected: root.tabs && root.tabs.currentIndex === index // qmllint disable unqualified
                    readonly property color tint: selected ? root.tabs.selectedTabColor : root.tabs.unselectedTabColor // qmllint disable unqualified
                    objectName: "tab_" + index
                    width: bar.width / Math.max(1, root.tabs.count) // qmllint disable unqualified
                    height: bar.height - 1 // qmllint disable unqualified
                    onClicked: root.tabs.currentIndex = index // qmllint disable unqualified
                    contentItem: Column {
                        spacing: 2
                        topPadding: tab.modelData.icon !== "" ? 5 : 0
                        Image {
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: tab.modelData.icon !== ""
                            source: tab.modelData.icon
                            sourceSize.width: 25
                            sourceSize.height: 25
                        }
                        Label {
                            width: tab.width
                            height: tab.modelData.icon !== "" ? implicitHeight : tab.height
                            text: tab.modelData.title
                            textFormat: Text.PlainText
                            color: tab.tint
                            font.pixelSize: tab.modelData.icon !== "" ? 10 : 15
                            font.weight: tab.selected ? Font.DemiBold : Font.Normal
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }
                    }
                    Rectangle {
                        visible: tab.selected && tab.modelData.icon === ""
                        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                        width: tab.width * 0.5
                        height: 3
                        radius: 1.5
                        color: tab.tint
                    }
                }
            }
        }
    }
}
