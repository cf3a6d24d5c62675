#pragma once

#include "app/pages/EntryListPage.h"
#include "app/pages/FeaturePage20Base.h"

namespace brevinkart {

// The product's reviews with their ratings, a page at a time, as a tab of the product page or a
// page of its own (EntryListPage has what it does). Its opener hands the view model the
// product's details before it is shown.
class FeaturePage20 : public EntryListPage<FeaturePage20Base> {
    Q_OBJECT

public:
    explicit FeaturePage20(QQuickItem* parent = nullptr);
};

}  // namespace brevinkart
