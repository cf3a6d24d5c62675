import QtQuick

// The rounded-button look: the corners cut at `cornerRadius` and everything the button draws
// kept inside them.
AppButton {
    clip: true
}
