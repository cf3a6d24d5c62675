#pragma once

#include <QLocale>
#include <QString>
#include <memory>

namespace brevinkart {

struct ProductPrice;
struct QuantityWithUnit;

// How the product screens write amounts.
class PriceTexts {
public:
    PriceTexts() = delete;

    // The amount in the number format, as short as it can be written exactly ("0", "7.5", "12.95").
    static QString AmountText(const QLocale& format, double amount);
    // The price of one unit: the price's amount divided by the quantity, with two decimals, then
    // "/" and the unit name ("25.80/kg"). Empty without a price, without a quantity, or for a
    // quantity of 0 or less (no infinite or undefined amount is ever written).
    static QString UnitPriceText(const QLocale& format, const std::shared_ptr<ProductPrice>& price,
                                 const std::shared_ptr<QuantityWithUnit>& quantity);
};

}  // namespace brevinkart
