import QtQuick

// A second list type with the list look of its own, for another of the entry lists.
PlainListView {
}
