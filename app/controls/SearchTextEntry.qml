import QtQuick
import QtQuick.Controls.Basic

// A text entry that reports a submitted search. It never raises the report on its own:
// `raiseSearchRequested` is the hook a platform's submit action calls with the text.
TextField {
    id: root

    signal searchRequested(string text)

    function raiseSearchRequested(text: string) {
        root.searchRequested(text)
    }
}
