#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/ProductDetailsViewModel.h"

namespace brevinkart {

// The single product page over its view model; adds nothing.
class ProductDetailsPageBase : public ViewModelPage<ProductDetailsViewModel> {
    Q_OBJECT

public:
    using ViewModelPage<ProductDetailsViewModel>::ViewModelPage;
};

}  // namespace brevinkart
