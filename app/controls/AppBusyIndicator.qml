import QtQuick
import QtQuick.Controls.Basic
import Brevinkart.Controls

// The busy indicator the application's busy style is written for: its dots in `color`.
BusyIndicator {
    id: root

    property color color: ControlLook.accentColor

    palette.dark: root.color
}
