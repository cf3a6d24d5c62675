import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls

// A product's special price lines under a bold title, without scrolling: one line per price line
// of the view model (its total text), 10 free below. Without lines only the title shows.
//
// Lines marked `qmllint disable type` call `Resources.get`, which qmllint 6.4 does not see on
// the singleton that stands for the application's dictionary, or read a QList<QObject*>
// property, which qmllint 6.4 has no type for.
Column {
    id: root

    required property ProductDetailsViewModel viewModel
    // The lines shown; the second list's view binds the other list of the view model.
    property var lines: root.viewModel.specialPrices // qmllint disable type

    bottomPadding: 10

    TextLabel {
        objectName: "Title"
        width: root.width
        text: LocalizedText.text("PriceLinesTitle")
        Component.onCompleted: {
            Resources.get("ListTextStyle").applyTo(this) // qmllint disable type
            font.bold = true
        }
    }
    PriceLineRepeater {
        objectName: "Lines"
        width: root.width
        orientation: Qt.Vertical
        itemsSource: root.lines
        itemTemplate: Component {
            TextLabel {
                id: line
                // The view model replaces its lines as a whole and drops the old ones after
                // telling: a line may go before its row.
                required property PriceLineViewModel bindingContext
                text: line.bindingContext ? line.bindingContext.totalText : ""
                Component.onCompleted: Resources.get("ListTextStyle").applyTo(this) // qmllint disable type
            }
        }
    }
}
