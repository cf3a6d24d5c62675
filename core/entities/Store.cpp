#include "core/entities/Store.h"

namespace brevinkart {

std::shared_ptr<WeeklyOpeningHours> Store::WeeklyHoursFor(int dayOfWeek) const {
    const qsizetype index = qsizetype(dayOfWeek) - 1;
    if (index < 0 || index >= WeeklyHours.size()) {
        return nullptr;
    }
    return WeeklyHours.at(index);
}

std::shared_ptr<SpecialOpeningHours> Store::SpecialHoursFor(const QDateTime& day) const {
    for (const auto& entry : SpecialHours) {
        if (entry && entry->Date == day) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace brevinkart
