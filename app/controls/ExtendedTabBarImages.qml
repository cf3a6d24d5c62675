import QtQuick
import Brevinkart.Controls

// Inside the tab bar of an ExtendedTabbedPage, under its tabs: the bar's image, stretched over
// the whole bar, and the selected tab's image under the selected tab.
Item {
    id: root

    required property ExtendedTabbedPage tabs

    anchors.fill: parent

    Image {
        anchors.fill: parent
        visible: root.tabs.tabImage !== ""
        source: root.tabs.tabImage
        fillMode: Image.Stretch
    }
    Image {
        readonly property real tabWidth: root.width / Math.max(1, root.tabs.count)
        visible: root.tabs.selectedTabImage !== "" && root.tabs.currentIndex >= 0
        x: tabWidth * root.tabs.currentIndex
        width: tabWidth
        height: root.height
        source: root.tabs.selectedTabImage
        fillMode: Image.Stretch
    }
}
