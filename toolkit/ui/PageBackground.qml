import QtQuick

// The colour behind a page's or a slide-in panel's content (set by its owner).
Rectangle {
}
