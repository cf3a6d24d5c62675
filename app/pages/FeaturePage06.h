#pragma once

#include "app/pages/FeaturePage06Base.h"
#include "app/pages/ProductListSectionPage.h"

namespace brevinkart {

// The product's accessories, as a tab of the product page or a page of its own (ProductListSectionPage has what
// it does). Its opener hands the view model the product's details before it is shown.
class FeaturePage06 : public ProductListSectionPage<FeaturePage06Base> {
    Q_OBJECT

public:
    explicit FeaturePage06(QQuickItem* parent = nullptr);
};

}  // namespace brevinkart
