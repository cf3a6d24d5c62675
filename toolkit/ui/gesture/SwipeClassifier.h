#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>

namespace toolkit::ui {

enum class SwipeDirection { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

// What makes a movement a swipe: far enough, fast enough, short enough, and
// mostly along one axis.
struct SwipeThresholds {
    double MinDistance = 40.0;     // pixels along the swipe's axis
    double MinSpeed = 250.0;       // pixels per second along the axis
    double MaxDurationMs = 800.0;  // a slower movement is a drag, not a swipe
    double AxisDominance = 1.5;    // the main axis must beat the other by this factor
};

// Classifies a finished movement: `distance` from press to release (screen
// coordinates, y down), `velocity` at release in pixels per second, and how
// long it took. The speed is the larger of the release speed along the axis
// and the average speed, so a flick that slowed down before lifting still
// counts.
SwipeDirection ClassifySwipe(QPointF distance, QPointF velocity, double durationMs,
                             const SwipeThresholds& thresholds = {});

// The classification for QML (SwipeArea.qml): directions as the enum's codes.
class SwipeGestures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE int classify(double dx, double dy, double vx, double vy, double durationMs) const;
};

}  // namespace toolkit::ui
