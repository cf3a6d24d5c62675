/*
 * Splits a rating into five star states and maps a state to its icon file. stateAt works out all
 * five again for each position asked, while StateIconImage just holds a state and derives its URL
 * on every read.
 */
#include "app/controls/StarStates.h"

#include <cmath>

#include "app/shell/IconFiles.h"

namespace brevinkart::controls {

std::array<int, 5> StarStates(double rating) {
    std::array<int, 5> states{EmptyStar, EmptyStar, EmptyStar, EmptyStar, EmptyStar};
    if (std::isnan(rating)) return states;
    double left = rating;
    for (int& state : states) {
        if (left >= 1.0) {
            state = FullStar;
        } else if (left > 0.0) {
            // std::round rounds halves away from zero.
            const double rounded = std::round(2.0 * left) * 0.5;
            // Here left lies strictly between 0 and 1, so rounded is exactly 0, 0.5 or 1: 0.75
            // gives round(1.5) * 0.5 = 1, a full star, and 0.2 gives round(0.4) * 0.5 = 0, an
            // empty one.
            state = rounded == 1.0 ? FullStar : rounded > 0 ? HalfStar : EmptyStar;
        }
        left -= 1.0;
    }
    return states;
}

QString StarIconFile(int state) {
    switch (state) {
        case FullStar:
            return IconFiles::StarFullIcon;
        case HalfStar:
            return IconFiles::StarHalfIcon;
        default:
            return IconFiles::StarEmptyIcon;
    }
}

int StarsInfo::stateAt(double rating, int position) const {
    // The array's operator[] checks no bounds, so other positions must return first.
    if (position < 0 || position >= 5) return EmptyStar;
    return StarStates(rating)[position];
}

StateIconImage::StateIconImage(QQuickItem* parent) : QQuickItem(parent) {}

void StateIconImage::SetIndex(int index) {
    if (index == index_) return;
    index_ = index;
    Q_EMIT IndexChanged();
}

void StateIconImage::SetState(int state) {
    if (state == state_) return;
    state_ = state;
    Q_EMIT SourceChanged();
}

QUrl StateIconImage::Source() const { return IconFiles::Url(StarIconFile(state_)); }

}  // namespace brevinkart::controls
