/*
 * Sorts prices into groups by type number and picks single prices from a list. Both searches go
 * through FirstWhere, so list order decides between several matches.
 */
#include "core/entities/PriceRules.h"

namespace brevinkart {

namespace {

// Skips null entries, so pred can take a reference. The result is the list's own object, not a
// copy.
template <typename Pred>
std::shared_ptr<ProductPrice> FirstWhere(const QList<std::shared_ptr<ProductPrice>>& prices, Pred pred) {
    for (const auto& price : prices) {
        if (price && pred(*price)) {
            return price;
        }
    }
    return nullptr;
}

}  // namespace

bool PriceRules::IsDisplayPriceType(int priceType) {
    return priceType == 3 || priceType == 7 || priceType == 12 || priceType == 14;
}

bool PriceRules::IsOfferPriceType(int priceType) { return priceType == 12 || priceType == 14; }

bool PriceRules::IsSpecialPriceA(const ProductPrice& price) { return price.PriceType == 13; }

bool PriceRules::IsSpecialPriceB(const ProductPrice& price) { return price.IsActive && price.PriceType == 100; }

std::shared_ptr<ProductPrice> PriceRules::FirstDisplayPrice(const QList<std::shared_ptr<ProductPrice>>& prices) {
    // IsActive is not tested: for types 13, 7, 12 in that order, the type 7 price is returned even
    // if inactive.
    return FirstWhere(prices, [](const ProductPrice& p) { return IsDisplayPriceType(p.PriceType); });
}

std::shared_ptr<ProductPrice> PriceRules::FirstActivePrice(const QList<std::shared_ptr<ProductPrice>>& prices) {
    return FirstWhere(prices, [](const ProductPrice& p) { return p.IsActive; });
}

}  // namespace brevinkart
