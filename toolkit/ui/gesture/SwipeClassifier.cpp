/*
 * Turns a finished movement into a direction or None through early exits: duration, main axis,
 * distance, then speed. The QML singleton passes its plain numbers to the same function with the
 * default thresholds and returns the enum's code.
 */
#include "toolkit/ui/gesture/SwipeClassifier.h"

#include <algorithm>
#include <cmath>

namespace toolkit::ui {

SwipeDirection ClassifySwipe(QPointF distance, QPointF velocity, double durationMs, const SwipeThresholds& thresholds) {
    // Written as a negation so that NaN is rejected along with zero and negative durations, before
    // the division below.
    if (!(durationMs > 0.0) || durationMs > thresholds.MaxDurationMs) return SwipeDirection::None;
    const double dx = distance.x();
    const double dy = distance.y();

    bool horizontal;
    if (std::abs(dx) >= thresholds.AxisDominance * std::abs(dy))
        horizontal = true;
    else if (std::abs(dy) >= thresholds.AxisDominance * std::abs(dx))
        horizontal = false;
    else
        return SwipeDirection::None;  // diagonal

    const double along = horizontal ? dx : dy;
    if (std::abs(along) < thresholds.MinDistance) return SwipeDirection::None;

    const double releaseSpeed = horizontal ? velocity.x() : velocity.y();
    // Release speed counts only when it points along the movement. By default 60 pixels in 200 ms
    // average 300 per second and pass even if the finger stopped before lifting.
    const double sameWay = (releaseSpeed > 0) == (along > 0) ? std::abs(releaseSpeed) : 0.0;
    const double averageSpeed = std::abs(along) / (durationMs / 1000.0);
    if (std::max(sameWay, averageSpeed) < thresholds.MinSpeed) return SwipeDirection::None;

    if (horizontal) return along < 0 ? SwipeDirection::Left : SwipeDirection::Right;
    return along < 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

int SwipeGestures::classify(double dx, double dy, double vx, double vy, double durationMs) const {
    return static_cast<int>(ClassifySwipe({dx, dy}, {vx, vy}, durationMs));
}

}  // namespace toolkit::ui
