import QtQuick
import Brevinkart.Controls

// The drawing of an EntryInfoCellBase: a band on the cell colour, 5 free below it, holding the
// record's name and looked-up text at the start and its caption (word-wrapped) with the
// information icon at the end.
EntryInfoCellBase {
    id: root

    implicitWidth: 375

    Rectangle {
        anchors.fill: parent
        color: root.cellColor

        Rectangle {
            objectName: "Band"
            anchors.fill: parent
            anchors.bottomMargin: 5
            color: root.bandColor

            Column {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: 5
                width: parent.width / 2
                Text {
                    objectName: "TitleLabel"
                    width: parent.width
                    elide: Text.ElideRight
                    font: root.titleFont
                    color: root.textColor
                    text: root.titleText
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "LookupLabel"
                    width: parent.width
                    elide: Text.ElideRight
                    font: root.lookupFont
                    color: root.textColor
                    text: root.lookupText
                    textFormat: Text.PlainText
                }
            }
            Row {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 5
                spacing: 5
                Text {
                    objectName: "CaptionLabel"
                    width: Math.min(implicitWidth, root.width / 2 - 40)
                    anchors.bottom: parent.bottom
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    font: root.captionFont
                    color: root.textColor
                    text: root.captionText
                    textFormat: Text.PlainText
                }
                Image {
                    objectName: "InfoIcon"
                    width: 22
                    height: 22
                    anchors.bottom: parent.bottom
                    fillMode: Image.PreserveAspectFit
                    source: root.infoIcon
                    TapHandler {
                        onTapped: root.iconTapped()
                    }
                }
            }
        }
    }
}
