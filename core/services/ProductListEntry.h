#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "core/entities/Product.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// One entry of a saved product list. Entries of a list are told apart by Product->Id.
struct ProductListEntry {
    Q_GADGET
    Q_PROPERTY(std::optional<int> Quantity MEMBER Quantity)
    Q_PROPERTY(bool IsChecked MEMBER IsChecked)
    Q_PROPERTY(std::shared_ptr<brevinkart::Product> Product MEMBER Product)

public:
    std::optional<int> Quantity;  // absent: no quantity given (not the same as 0)
    bool IsChecked = false;
    std::shared_ptr<brevinkart::Product> Product;
};

TOOLKIT_JSON_RECORD(ProductListEntry)

}  // namespace brevinkart
