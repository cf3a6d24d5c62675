import QtQuick

// A rating from 0 to 5 as five stars in a row, 5 apart.
Row {
    id: root

    property real rating: 0
    readonly property var states: Stars.states(root.rating)

    spacing: 5

    Repeater {
        model: 5

        StarIcon {
            required index
            starState: root.states[index]
        }
    }
}
