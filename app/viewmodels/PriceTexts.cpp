/*
 * Writes amounts as text in the caller's locale, either as they are or divided down to one unit.
 */
#include "app/viewmodels/PriceTexts.h"

#include <cmath>

#include "core/entities/ProductPrice.h"
#include "core/entities/QuantityWithUnit.h"

namespace brevinkart {

QString PriceTexts::AmountText(const QLocale& format, double amount) {
    return format.toString(amount, 'f', QLocale::FloatingPointShortest);
}

QString PriceTexts::UnitPriceText(const QLocale& format, const std::shared_ptr<ProductPrice>& price,
                                  const std::shared_ptr<QuantityWithUnit>& quantity) {
    // Written as a negated comparison so that a NaN quantity is refused as well.
    if (!price || !quantity || !(quantity->Value > 0)) return {};
    const double perUnit = price->Amount / quantity->Value;
    // A very small quantity can still overflow the division to infinity, for which no text is
    // written.
    if (!std::isfinite(perUnit)) return {};
    return format.toString(perUnit, 'f', 2) + QLatin1Char('/') + quantity->Unit;
}

}  // namespace brevinkart
