import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls

// A grid in the heading grid style holding the application's title, bold and centred, in the
// large named size.
//
// The line marked `qmllint disable type` calls `Resources.get`, which qmllint 6.4 does not see
// on the singleton that stands for the application's dictionary.
GridPanel {
    id: root

    columns: 1
    Component.onCompleted: Resources.get("HeadingGridStyle").applyTo(root) // qmllint disable type

    Text {
        objectName: "HeadingLabel"
        width: root.availableWidth
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: NamedValues.fontSize("Large")
        font.bold: true
        color: "white"
        text: LocalizedText.text("AppTitle")
    }
}
