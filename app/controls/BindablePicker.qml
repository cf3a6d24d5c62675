import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Controls

// A picker whose texts come from a bound sequence and whose selection is an item (a text):
// `itemsSource` and `selectedItem` bind both ways through the adapter.
ComboBox {
    id: root

    property alias itemsSource: adapter.itemsSource
    property alias selectedItem: adapter.selectedItem
    readonly property PickerAdapter adapter: PickerAdapter {
        id: adapter
    }

    model: adapter.items
    currentIndex: adapter.selectedIndex
    onActivated: index => adapter.selectedIndex = index
}
