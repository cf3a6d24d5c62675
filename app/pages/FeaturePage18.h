#pragma once

#include "app/pages/FeaturePage18Base.h"
#include "app/pages/ProductListSectionPage.h"

namespace brevinkart {

// Products similar to the product, as a tab of the product page or a page of its own (ProductListSectionPage has what
// it does). Its opener hands the view model the product's details before it is shown.
class FeaturePage18 : public ProductListSectionPage<FeaturePage18Base> {
    Q_OBJECT

public:
    explicit FeaturePage18(QQuickItem* parent = nullptr);
};

}  // namespace brevinkart
