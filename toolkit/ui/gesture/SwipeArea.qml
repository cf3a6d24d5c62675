import QtQuick
import Brevinkart.Toolkit.Ui

// Reports swipes made on it in four directions. The point handler only
// watches (a passive grab): taps and drags still reach the items inside.
//
// A movement is timed by its events' own time stamps, from the press to the
// release, never by the clock when the events are handled: a busy UI thread
// hands over a quick swipe's events late, or a slow drag's events all at once,
// and neither may change what the movement was.
Item {
    id: area

    signal swipedLeft()
    signal swipedRight()
    signal swipedUp()
    signal swipedDown()

    // The press's time stamp, in milliseconds of the events' clock.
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
            if (!active) return
            area.pressPosition = point.pressPosition
            area.lastPosition = point.position
            area.lastVelocity = Qt.vector2d(0, 0)
        }
        // The passive grab starts with the press and ends with the release; a grab
        // cancelled or taken over in between is no swipe.
        onGrabChanged: (transition, eventPoint) => {
            if (transition === PointerDevice.GrabPassive) {
                area.pressedAt = eventPoint.timestamp
                return
            }
            if (transition !== PointerDevice.UngrabPassive) return
            const direction = SwipeGestures.classify(area.lastPosition.x - area.pressPosition.x,
                                                     area.lastPosition.y - area.pressPosition.y,
                                                     area.lastVelocity.x, area.lastVelocity.y,
                                                     eventPoint.timestamp - area.pressedAt)
            // Codes of SwipeGestures.classify: 1 left, 2 right, 3 up, 4 down, 0 none.
            if (direction === 1) area.swipedLeft()
            else if (direction === 2) area.swipedRight()
            else if (direction === 3) area.swipedUp()
            else if (direction === 4) area.swipedDown()
        }
    }
}
