import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls

// The view tree of the facts section: a scrolling column, 10 in from every side, of titled
// paragraphs 10 apart, one per row of the view model (its key as the title, its value as the
// text). Texts from the service are shown as they are, never as markup.
//
// Lines marked `qmllint disable type` call `Resources.get` (the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it) or read an item model, whose type qmllint 6.4 does not know.
AppScrollView {
    id: root

    required property FeaturePage16ViewModel viewModel

    contentWidth: root.availableWidth

    StackPanel {
        id: stack
        width: root.availableWidth
        padding: 10

        InfoEntryRepeater {
            objectName: "rows"
            width: stack.availableWidth
            spacing: 10
            itemsSource: root.viewModel.rows // qmllint disable type
            itemTemplate: Component {
                Column {
                    id: paragraph
                    required property var bindingContext

                    TextLabel {
                        objectName: "rowTitle"
                        width: paragraph.width
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: paragraph.bindingContext.Key
                        Component.onCompleted: Resources.get("EntryTitleStyle").applyTo(this) // qmllint disable type
                    }
                    TextLabel {
                        objectName: "rowText"
                        width: paragraph.width
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: paragraph.bindingContext.Value
                        Component.onCompleted: Resources.get("EntryBodyStyle").applyTo(this) // qmllint disable type
                    }
                }
            }
        }
    }
}
