#pragma once

#include <memory>

#include "core/entities/ProductPrice.h"

namespace testsupport {

// A price of `type` (7 the ordinary price, 100 a member price, 13 a quantity price, 12 and 14 the
// ordinary price beside an offer or a campaign) of `amount`, from `number` items on; active
// unless `active` says otherwise.
inline std::shared_ptr<brevinkart::ProductPrice> MakePrice(int type, double amount, int number = 1,
                                                           bool active = true) {
    auto price = std::make_shared<brevinkart::ProductPrice>();
    price->PriceType = type;
    price->Amount = amount;
    price->Number = number;
    price->IsActive = active;
    return price;
}

}  // namespace testsupport
