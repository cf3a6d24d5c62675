#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/ProductListViewModel.h"

namespace brevinkart {

// The saved product list page over its view model; adds nothing.
class ProductListPageBase : public brevinkart::ViewModelPage<brevinkart::ProductListViewModel> {
    Q_OBJECT

public:
    explicit ProductListPageBase(QQuickItem* parent = nullptr) : ViewModelPage<ProductListViewModel>(parent) {}
};

}  // namespace brevinkart
