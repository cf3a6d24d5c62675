#pragma once

#include <QList>
#include <memory>

#include "core/entities/ProductPrice.h"

namespace brevinkart {

// The price-type tests every product screen applies to a product's price list.
class PriceRules {
public:
    // Types 3, 7, 12 and 14 are the prices that may stand as a product's single shown price.
    static bool IsDisplayPriceType(int priceType);
    // Types 12 and 14 mark an offer.
    static bool IsOfferPriceType(int priceType);
    // The first special price: type 13, active or not.
    static bool IsSpecialPriceA(const ProductPrice& price);
    // The second special price: type 100, counted only while active.
    static bool IsSpecialPriceB(const ProductPrice& price);

    // The first price of the display group, or null when the list has none.
    static std::shared_ptr<ProductPrice> FirstDisplayPrice(const QList<std::shared_ptr<ProductPrice>>& prices);
    // The first active price, or null.
    static std::shared_ptr<ProductPrice> FirstActivePrice(const QList<std::shared_ptr<ProductPrice>>& prices);
};

}  // namespace brevinkart
