#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/EmptyViewModel.h"

namespace brevinkart {

// The second information page over a view model without state; adds nothing.
class FeaturePage12Base : public ViewModelPage<EmptyViewModel> {
    Q_OBJECT

public:
    using ViewModelPage<EmptyViewModel>::ViewModelPage;
};

}  // namespace brevinkart
