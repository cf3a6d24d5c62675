import QtQuick
import Brevinkart.Controls

// The update-required page: one message, centred, 20 from every edge of the page colour.
Item {
    id: root

    TextLabel {
        objectName: "UpdateMessage"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 40)
        text: LocalizedText.text("UpdateRequiredText")
        color: ControlLook.textColor
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }
}
