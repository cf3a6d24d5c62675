/*
 * Feeds distances, release velocities and durations to the swipe classifier and compares the
 * direction it returns. One table covers the default thresholds, including their edges, and a
 * second test passes stricter ones.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/gesture/SwipeClassifier.h"

namespace {

using toolkit::ui::ClassifySwipe;
using toolkit::ui::SwipeDirection;

TEST(ClassifySwipe, DirectionFromDistanceVelocityAndTime) {
    struct Case {
        const char* name;
        QPointF distance;
        QPointF velocity;
        double durationMs;
        SwipeDirection expected;
    };
    // The distance limit lies between 39 and 40. Speed can come from the release or from the
    // average: 150 px in 300 ms is 500 px/s and passes despite a release at 20. The diagonal row
    // has a side movement of 80 against 100, too much for a clear direction.
    const Case cases[] = {
        {"left", {-120, 10}, {-900, 0}, 150, SwipeDirection::Left},
        {"right", {120, -10}, {900, 0}, 150, SwipeDirection::Right},
        {"up (y grows downwards)", {5, -120}, {0, -900}, 150, SwipeDirection::Up},
        {"down", {-5, 120}, {0, 900}, 150, SwipeDirection::Down},
        {"just far enough", {40, 0}, {0, 0}, 100, SwipeDirection::Right},
        {"too short", {39, 0}, {2000, 0}, 50, SwipeDirection::None},
        {"diagonal", {100, 80}, {800, 640}, 150, SwipeDirection::None},
        {"slowed before lifting: the average speed counts", {150, 0}, {20, 0}, 300, SwipeDirection::Right},
        {"a slow drag", {150, 0}, {100, 0}, 790, SwipeDirection::None},  // 190 px/s
        {"fast at release but too long", {300, 0}, {1500, 0}, 1200, SwipeDirection::None},
        {"release speed against the movement is ignored", {-150, 0}, {400, 0}, 300, SwipeDirection::Left},
        {"no time", {120, 0}, {900, 0}, 0, SwipeDirection::None},
        {"negative time", {120, 0}, {900, 0}, -5, SwipeDirection::None},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassifySwipe(c.distance, c.velocity, c.durationMs), c.expected) << c.name;
}

TEST(ClassifySwipe, ThresholdsCanBeTightened) {
    // The same 80 px movement is classified twice, so the raised minimum of 100 alone explains the
    // different results.
    toolkit::ui::SwipeThresholds strict;
    strict.MinDistance = 100;
    EXPECT_EQ(ClassifySwipe({80, 0}, {900, 0}, 100, strict), SwipeDirection::None);
    EXPECT_EQ(ClassifySwipe({80, 0}, {900, 0}, 100), SwipeDirection::Right);
}

}  // namespace
