#pragma once

#include <QString>

namespace brevinkart {

class LocationService;

// How the store screens show a store's distance: a whole number of kilometres,
// or of miles where the region uses miles, followed by the unit text. The
// store finder and the store list share it, so both show the same number for
// the same store.
class StoreDistanceDisplay {
public:
    StoreDistanceDisplay() = delete;

    // The region code of the region that shows miles.
    static inline const QString MilesRegionCode = QStringLiteral("en-GB");
    // Kilometres to miles, as the store screens have always converted them.
    static constexpr double MilesPerKilometre = 0.6214;
    // Between the number and the unit.
    static inline const QString Separator = QStringLiteral(" ");

    // Whether the current region of `location` shows miles: its region code is
    // exactly MilesRegionCode. No region: kilometres.
    static bool UsesMiles(const LocationService& location);

    // `kilometres` in the region's unit, rounded to a whole number with halves
    // to even (2.5 -> 2, 3.5 -> 4).
    static int WholeDistance(double kilometres, const LocationService& location);

    // The number, the separator and the localized text of the region's unit
    // (miles where UsesMiles, else kilometres).
    static QString Text(int distance, const LocationService& location);
};

}  // namespace brevinkart
