/*
 * Builds a filled-in store from an id, a name and a position, so that a test spells out only what
 * it checks.
 */
#pragma once

#include <QString>
#include <memory>

#include "core/entities/Store.h"

namespace pagetests {

// A store with a week of 08:00-20:00 opening hours.
inline std::shared_ptr<brevinkart::Store> MakeStore(int id, const QString& name, double latitude,
                                                    double longitude = 15.0) {
    auto store = std::make_shared<brevinkart::Store>();
    store->Id = id;
    store->Name = name;
    // The doubled backslash puts a backslash and the letter n into the text, not a line break.
    store->Info3 = QStringLiteral("Storgatan %1\\n123 45 Norrby").arg(id);
    store->Phone = QStringLiteral("010-100 %1").arg(id);
    store->Position = std::make_shared<brevinkart::GeoCoordinate>(brevinkart::GeoCoordinate{latitude, longitude});
    for (int day = 1; day <= 7; ++day) {
        auto weekly = std::make_shared<brevinkart::WeeklyOpeningHours>();
        weekly->Hours = QStringLiteral("08:00-20:00");
        store->WeeklyHours.append(weekly);
    }
    return store;
}

}  // namespace pagetests
