/*
 * Holds six fixed rows and scans them in order, returning a copy of the first match or nullopt
 * when no row fits.
 */
#include "core/services/SixRowLookup.h"

namespace brevinkart {

namespace {

// Only the left text is tested for null, so the caller's argument belongs there and the table's
// text on the right.
bool SameText(const QString& left, const QString& right) {
    // A missing argument matches no row.
    return !left.isNull() && left.compare(right, Qt::CaseInsensitive) == 0;
}

}  // namespace

// Row order decides ties: FindByFirst("fi") gives fi-FI because that row stands before sv-FI.
SixRowLookup::SixRowLookup()
    : rows_{
          {QStringLiteral("SE"), QStringLiteral("sv"), QStringLiteral("sv-SE")},
          {QStringLiteral("NO"), QStringLiteral("nb"), QStringLiteral("nb-NO")},
          {QStringLiteral("FI"), QStringLiteral("fi"), QStringLiteral("fi-FI")},
          {QStringLiteral("FI"), QStringLiteral("sv"), QStringLiteral("sv-FI")},
          {QStringLiteral("DK"), QStringLiteral("da"), QStringLiteral("da-DK")},
          {QStringLiteral("IS"), QStringLiteral("is"), QStringLiteral("is-IS")},
      } {}

// The language comes first and the country second: ("SV", "fi") passes over sv-SE, whose country
// differs, and returns sv-FI.
std::optional<SixRowLookup::Row> SixRowLookup::FindBySecondAndFirst(const QString& a, const QString& b) const {
    for (const Row& row : rows_) {
        if (SameText(a, row.Second) && SameText(b, row.First)) {
            return row;
        }
    }
    return std::nullopt;
}

std::optional<SixRowLookup::Row> SixRowLookup::FindByFirst(const QString& a) const {
    for (const Row& row : rows_) {
        if (SameText(a, row.First)) {
            return row;
        }
    }
    return std::nullopt;
}

}  // namespace brevinkart
