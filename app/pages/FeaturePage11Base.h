#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/ForwardPageViewModel.h"

namespace brevinkart {

// The first information page over its view model; adds nothing.
class FeaturePage11Base : public ViewModelPage<ForwardPageViewModel> {
    Q_OBJECT

public:
    using ViewModelPage<ForwardPageViewModel>::ViewModelPage;
};

}  // namespace brevinkart
