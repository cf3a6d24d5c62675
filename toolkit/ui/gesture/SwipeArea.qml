import QtQuick
import Brevinkart.Toolkit.Ui

// Reports swipes made on it in four directions. The point handler only
// watches (a passive grab): taps and drags still reach the items inside.
Item {
    id: area

    signal swipedLeft()
    signal swipedRight()
    signal swipedUp()
    signal swipedDown()

    property double pressedAt: 0
    property point pressPosition: Qt.point(0, 0)
    property point lastPosition: Qt.point(0, 0)
    property vector2d lastVelocity: Qt.vector2d(0, 0)

    PointHandler {
        id: watcher
        acceptedButtons: Qt.LeftButton

        onPointChanged: {
            if (!active) return
            area.lastPosition = point.position
            area.lastVelocity = point.velocity
        }
        onActiveChanged: {
            if (active) {
                area.pressedAt = Date.now()
                area.pressPosition = point.pressPosition
                area.lastPosition = point.position
                area.lastVelocity = Qt.vector2d(0, 0)
                return
            }
            const direction = SwipeGestures.classify(area.lastPosition.x - area.pressPosition.x,
                                                     area.lastPosition.y - area.pressPosition.y,
                                                     area.lastVelocity.x, area.lastVelocity.y,
                                                     Date.now() - area.pressedAt)
            // Codes of SwipeGestures.classify: 1 left, 2 right, 3 up, 4 down, 0 none.
            if (direction === 1) area.swipedLeft()
            else if (direction === 2) area.swipedRight()
            else if (direction === 3) area.swipedUp()
            else if (direction === 4) area.swipedDown()
        }
    }
}
