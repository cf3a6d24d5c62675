import QtQuick

// A second list type with the list look, for a page's other list.
PlainListView {
}
