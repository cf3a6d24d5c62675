import QtQuick

// The menu-list look: the list look without separators.
PlainListView {
    separatorsVisible: false
}
