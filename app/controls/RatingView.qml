import QtQuick
import Brevinkart.Controls

// A rating from 0 to 5 as five stars in a row, 5 apart.
//
// The line marked `qmllint disable unqualified` reads this file's root id inside the delegate:
// the engine finds it there, but qmllint 6.4 looks an id up only in the delegate that uses it.
Row {
    id: root

    property real rating: 0

    spacing: 5

    Repeater {
        model: 5

        StarIcon {
            id: star
            required index
            starState: Stars.stateAt(root.rating, star.index) // qmllint disable unqualified
        }
    }
}
