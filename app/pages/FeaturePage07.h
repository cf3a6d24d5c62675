#pragma once

#include "app/pages/EntryListPage.h"
#include "app/pages/FeaturePage07Base.h"

namespace brevinkart {

// The product's questions and their answers, a page at a time, as a tab of the product page or a
// page of its own (EntryListPage has what it does). Its opener hands the view model the
// product's details before it is shown.
class FeaturePage07 : public EntryListPage<FeaturePage07Base> {
    Q_OBJECT

public:
    explicit FeaturePage07(QQuickItem* parent = nullptr);
};

}  // namespace brevinkart
