#pragma once

#include <memory>

#include "core/entities/ProductPrice.h"

namespace testsupport {

// An active price of `type` (7 the ordinary price, 100 a member price, 13 a quantity price) of
// `amount`, from `number` items on.
inline std::shared_ptr<brevinkart::ProductPrice> ActivePrice(int type, double amount, int number = 1) {
    auto price = std::make_shared<brevinkart::ProductPrice>();
    price->PriceType = type;
    price->Amount = amount;
    price->IsActive = true;
    price->Number = number;
    return price;
}

}  // namespace testsupport
