/*
 * Turns a distance in kilometres into the number and text on screen; WholeDistance converts and
 * Text only adds the unit, so both must be given the same location.
 */
#include "app/viewmodels/StoreDistanceDisplay.h"

#include <cmath>

#include "app/shell/StringResources.h"
#include "core/services/LocationService.h"
#include "toolkit/text/Culture.h"

namespace brevinkart {

bool StoreDistanceDisplay::UsesMiles(const LocationService& location) {
    const auto& region = location.Region();
    return region && toolkit::CultureName(*region) == MilesRegionCode;
}

int StoreDistanceDisplay::WholeDistance(double kilometres, const LocationService& location) {
    // For 4 km in the miles region, 4 * 0.6214 = 2.4856, shown as 2; elsewhere it stays 4.
    const double shown = UsesMiles(location) ? kilometres * MilesPerKilometre : kilometres;
    // nearbyint rounds in the current rounding mode, to nearest with halves to even.
    return static_cast<int>(std::nearbyint(shown));
}

QString StoreDistanceDisplay::Text(int distance, const LocationService& location) {
    const QString unit =
        UsesMiles(location) ? StringResources::DistanceUnitMilesText() : StringResources::DistanceUnitText();
    return QString::number(distance) + Separator + unit;
}

}  // namespace brevinkart
