import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls

// The opening hours of a store page, one row per day of the view model's upcoming hours, without
// scrolling: the day at the start and its hours at the end, 10 between rows.
//
// Lines marked `qmllint disable type` call `Resources.get` (the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it) or read an item model, whose type qmllint 6.4 does not know.
Item {
    id: root

    required property StoreDetailsViewModel viewModel

    implicitWidth: rows.implicitWidth
    implicitHeight: rows.implicitHeight

    InfoEntryRepeater {
        id: rows
        objectName: "Rows"
        width: root.width
        spacing: 10
        itemsSource: root.viewModel.upcomingHours // qmllint disable type
        itemTemplate: Component {
            Item {
                id: row
                required property var bindingContext
                implicitWidth: key.implicitWidth + value.implicitWidth
                implicitHeight: Math.max(key.height, value.implicitHeight)

                // A long day (a holiday's name after the date) wraps before it reaches the hours.
                TextLabel {
                    id: key
                    objectName: "Key"
                    width: Math.min(key.implicitWidth, row.width - value.implicitWidth - 12)
                    wrapMode: Text.WordWrap
                    text: row.bindingContext.Key
                    Component.onCompleted: Resources.get("ListTextStyle").applyTo(this) // qmllint disable type
                }
                TextLabel {
                    id: value
                    objectName: "Value"
                    anchors.right: parent.right
                    text: row.bindingContext.Value
                    Component.onCompleted: Resources.get("EntryDateStyle").applyTo(this) // qmllint disable type
                }
            }
        }
    }
}
