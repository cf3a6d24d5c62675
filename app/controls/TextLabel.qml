import QtQuick
import QtQuick.Controls.Basic

// The text label the application's label styles are written for: a Label that also takes a
// background colour (`Resources.get("ListTextStyle").applyTo(label)`).
//
// Its text is drawn as plain text: most labels show names and texts of the web service or the
// customer, and markup in them must neither style the text nor fetch an image. A label whose text
// the app writes with markup itself (prices) says `textFormat: Text.StyledText`.
Label {
    id: root

    property color backgroundColor: "transparent"

    textFormat: Text.PlainText

    background: Rectangle {
        color: root.backgroundColor
    }
}
