import QtQuick

// The colour behind a page's content (set by the page).
Rectangle {
}
