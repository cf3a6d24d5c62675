import QtQuick

// A second button type of its own with the application's button look.
AppButton {
}
