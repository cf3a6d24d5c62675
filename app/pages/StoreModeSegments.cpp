/*
 * Keeps one selected index between 0 and Count - 1 and announces only real changes of it, so a
 * repeated or out-of-range choice stays silent.
 */
#include "app/pages/StoreModeSegments.h"

#include <stdexcept>

#include "app/shell/StringResources.h"

namespace brevinkart {

StoreModeSegments::StoreModeSegments(int selected, QObject* parent) : QObject(parent), selected_(selected) {
    if (selected < 0 || selected >= Count) throw std::out_of_range("StoreModeSegments: no such segment");
}

QStringList StoreModeSegments::Titles() const {
    return {StringResources::StoreSegmentTitle0(), StringResources::StoreSegmentTitle1(),
            StringResources::StoreSegmentTitle2()};
}

void StoreModeSegments::Choose(int index) {
    if (index < 0 || index >= Count || index == selected_) return;
    // Stored before either signal goes out, so a directly connected slot that reads
    // SelectedIndex() already gets the new segment.
    selected_ = index;
    Q_EMIT SelectedIndexChanged();
    Q_EMIT SegmentChosen(index);
}

}  // namespace brevinkart
