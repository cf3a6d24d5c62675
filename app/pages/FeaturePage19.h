#pragma once

#include "app/pages/FeaturePage19Base.h"
#include "app/pages/ProductListSectionPage.h"

namespace brevinkart {

// Products often bought together with the product, as a tab of the product page or a page of its own
// (ProductListSectionPage has what it does). Its opener hands the view model the product's details before it is shown.
class FeaturePage19 : public ProductListSectionPage<FeaturePage19Base> {
    Q_OBJECT

public:
    explicit FeaturePage19(QQuickItem* parent = nullptr);
};

}  // namespace brevinkart
