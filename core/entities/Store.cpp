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
        // The wall-clock value decides, whatever time zone either side was read with.
        if (entry && entry->Date.date() == day.date() && entry->Date.time() == day.time()) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace brevinkart
