import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls

// The information rows of the contact screen, one per contact item of the view model, without
// scrolling: the row's key at the start and its value at the end, no space between rows.
//
// Lines marked `qmllint disable type` call `Resources.get` (the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it) or read an item model, whose type qmllint 6.4 does not know.
Item {
    id: root

    required property FeatureViewModel01 viewModel

    implicitWidth: rows.implicitWidth
    implicitHeight: rows.implicitHeight

    InfoEntryRepeater {
        id: rows
        objectName: "Rows"
        width: root.width
        itemsSource: root.viewModel.contactItems // qmllint disable type
        itemTemplate: Component {
            Item {
                id: row
                required property var bindingContext
                implicitWidth: key.implicitWidth + value.implicitWidth
                implicitHeight: Math.max(key.implicitHeight, value.implicitHeight)

                TextLabel {
                    id: key
                    objectName: "Key"
                    text: row.bindingContext.Key
                    Component.onCompleted: Resources.get("DetailTextStyle").applyTo(this) // qmllint disable type
                }
                TextLabel {
                    id: value
                    objectName: "Value"
                    anchors.right: parent.right
                    text: row.bindingContext.Value
                    Component.onCompleted: Resources.get("DetailTextStyle").applyTo(this) // qmllint disable type
                }
            }
        }
    }
}
