import QtQuick

// A button type of its own with the application's button look.
AppButton {
}
