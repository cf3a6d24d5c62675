/*
 * Recomputes one flag per dot when the count or the index changes, and announces the flags only if
 * they differ.
 */
#include "app/controls/PageDots.h"

#include <algorithm>

#include "toolkit/data/PropertySetter.h"

namespace brevinkart::controls {

void PageDots::SetCount(int count) {
    if (toolkit::SetProperty(this, count_, std::max(count, 0), &PageDots::CountChanged)) Update();
}

void PageDots::SetCurrentIndex(int index) {
    if (toolkit::SetProperty(this, currentIndex_, index, &PageDots::CurrentIndexChanged)) Update();
}

QVariantList PageDots::MarksForQml() const {
    QVariantList marks;
    for (bool mark : marks_) marks.append(mark);
    return marks;
}

void PageDots::Update() {
    QList<bool> marks;
    // Count 3 with index 1 gives false, true, false; count 1 gives an empty list.
    if (count_ >= 2) {
        for (int i = 0; i < count_; ++i) marks.append(i == currentIndex_);
    }
    if (marks == marks_) return;
    marks_ = marks;
    Q_EMIT MarksChanged();
}

}  // namespace brevinkart::controls
