import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls
import Brevinkart.ViewModels

// The settings: one row per setting row of the view model, its title and, for the switch row,
// the switch at the row's end. Taps and switch changes go to the page.
//
// Lines marked `qmllint disable type` call `Resources.get` (the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it) or read an item model, whose type qmllint 6.4 does not know. Lines marked
// `qmllint disable unqualified` read ids of this file inside a delegate: the engine finds them
// there, but qmllint 6.4 looks an id up only in the delegate.
Rectangle {
    id: root

    required property FeaturePage21ViewModel viewModel
    // The page, for its texts, decisions and actions. Untyped: the page class is no QML type
    // (its view tree has its name); the page's tests load the tree and run each member.
    required property var page

    color: "white"

    PlainListView {
        id: settingsList
        objectName: "SettingsList"
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 10
        separatorsVisible: false
        model: root.viewModel.rows // qmllint disable type
        delegate: Item {
            id: row
            required property SettingRow modelData
            required property int index
            // The switch forwards its changes only once the row is drawn: the value it is
            // drawn with is no change.
            property bool drawn: false

            width: settingsList.width // qmllint disable unqualified
            height: 44
            Component.onCompleted: row.drawn = true

            // Under the switch, so a press on the switch is the switch's alone.
            MouseArea {
                anchors.fill: parent
                onClicked: root.page.selectRow(row.index) // qmllint disable unqualified
            }
            TextLabel {
                objectName: "RowTitle"
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.Title
                Component.onCompleted: Resources.get("RowTextStyle").applyTo(this) // qmllint disable type
            }
            Switch {
                id: rowSwitch
                objectName: "RowSwitch"
                palette.dark: ControlLook.accentColor // the track when on: the app's blue
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.page.showsSwitch(row.modelData) // qmllint disable unqualified
                checked: row.modelData.IsOn
                onToggled: row.modelData.IsOn = rowSwitch.checked
                onCheckedChanged: {
                    if (row.drawn)
                        root.page.switchChanged(row.modelData, rowSwitch.checked) // qmllint disable unqualified
                }
            }
        }
    }
}
