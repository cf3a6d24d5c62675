import QtQuick
import Brevinkart.Controls

// A rating from 0 to 5 as five stars in a row, 5 apart. Five stars written out rather than a
// repeater: a row of a list or a page's header draws one without making a model and delegates.
Row {
    id: root

    property real rating: 0

    spacing: 5

    StarIcon { index: 0; starState: Stars.stateAt(root.rating, 0) }
    StarIcon { index: 1; starState: Stars.stateAt(root.rating, 1) }
    StarIcon { index: 2; starState: Stars.stateAt(root.rating, 2) }
    StarIcon { index: 3; starState: Stars.stateAt(root.rating, 3) }
    StarIcon { index: 4; starState: Stars.stateAt(root.rating, 4) }
}
