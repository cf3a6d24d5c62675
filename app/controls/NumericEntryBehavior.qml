import QtQuick
import Brevinkart.Controls

// Keeps the text of a quantity entry a whole number up to the largest quantity: set `entry` to
// the ExtendedEntry it watches. Each edit is corrected once; the correction is itself a change
// that needs none. `corrected` then tells the text the entry keeps, so that whoever stores the
// quantity stores what the entry shows, never the text before its correction.
QtObject {
    id: behavior

    property ExtendedEntry entry

    signal corrected(string text)

    property Connections watcher: Connections {
        target: behavior.entry
        function onTextEdited() {
            const normalized = EntryRules.normalizeQuantity(behavior.entry.textBeforeEdit(), behavior.entry.text)
            if (normalized !== behavior.entry.text) behavior.entry.text = normalized
            behavior.corrected(normalized)
        }
    }
}
