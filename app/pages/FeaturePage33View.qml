import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls

// The message kinds: a list of two entries (title over detail) and the copy setting's switch
// under it. A tapped entry is selected and handed to the page. Until a view model is set the
// list is empty and the switch off.
//
// Lines marked `qmllint disable type` call `Resources.get`: the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it. Lines marked `qmllint disable unqualified` read ids of this file inside a
// delegate: the engine finds them there, but qmllint 6.4 looks an id up only in the delegate
// that uses it. The line marked `qmllint disable type` reads a QAbstractItemModel property,
// which qmllint 6.4 has no type for (the engine takes it as the list's model).
Item {
    id: root

    required property FormKindChoiceViewModel viewModel

    signal entryTapped(var entry)

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }
    // The row styles are looked up where the application has them; a key without an entry
    // gives no style.
    function styledWhereKnown(item: Item, key: string) {
        if (Resources.contains(key)) // qmllint disable type
            Resources.get(key).applyTo(item) // qmllint disable type
    }

    Item {
        anchors.fill: parent
        anchors.margins: 20

        Column {
            id: top
            width: parent.width
            height: parent.height - setting.height

            TextLabel {
                id: heading
                visible: Platform.select(false, false, true)
                text: LocalizedText.text("MessageFormHeading")
                Component.onCompleted: root.styled(heading, "FormHeadingStyle")
            }

            ListView {
                id: list
                objectName: "KindList"
                width: parent.width
                height: parent.height - (heading.visible ? heading.height : 0)
                clip: true
                currentIndex: -1
                model: root.viewModel ? root.viewModel.entries : null // qmllint disable type

                delegate: Column {
                    id: entry

                    required property var modelData
                    required property int index

                    width: ListView.view.width
                    bottomPadding: 10
                    spacing: 0

                    TextLabel {
                        id: title
                        objectName: "EntryTitle"
                        width: entry.width
                        wrapMode: Text.WordWrap
                        text: entry.modelData.Title
                        Component.onCompleted: root.styledWhereKnown(title, "ListItemTitleStyle") // qmllint disable unqualified
                    }
                    TextLabel {
                        id: detail
                        objectName: "EntryDetail"
                        width: entry.width
                        wrapMode: Text.WordWrap
                        text: entry.modelData.Detail
                        Component.onCompleted: root.styledWhereKnown(detail, "ListItemDetailStyle") // qmllint disable unqualified
                    }

                    TapHandler {
                        onTapped: {
                            list.currentIndex = entry.index // qmllint disable unqualified
                            root.entryTapped(entry.modelData) // qmllint disable unqualified
                        }
                    }
                }
            }
        }

        Row {
            id: setting
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 10

            TextLabel {
                id: settingLabel
                anchors.verticalCenter: parent.verticalCenter
                text: LocalizedText.text("MessageSettingLabel")
                Component.onCompleted: root.styled(settingLabel, "SwitchLabelStyle")
            }
            Switch {
                id: settingSwitch
                objectName: "SettingSwitch"
                palette.dark: ControlLook.accentColor // the track when on: the app's blue
                anchors.verticalCenter: parent.verticalCenter
                checked: root.viewModel ? root.viewModel.isSettingEnabled : false
                onToggled: {
                    if (root.viewModel) root.viewModel.isSettingEnabled = settingSwitch.checked
                }
            }
        }
    }
}
