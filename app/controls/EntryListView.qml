import QtQuick

// A list type with the list look of its own, for one of the entry lists.
PlainListView {
}
