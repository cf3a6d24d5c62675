#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/ProductDetailsViewModel.h"

namespace brevinkart {

// The overview tab's page over its view model; adds nothing.
class ProductOverviewPageBase : public ViewModelPage<ProductDetailsViewModel> {
    Q_OBJECT

public:
    using ViewModelPage<ProductDetailsViewModel>::ViewModelPage;
};

}  // namespace brevinkart
