#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeaturePage01ViewModel.h"

namespace brevinkart {

// The card connection page over its view model; adds nothing.
class FeaturePage01Base : public ViewModelPage<FeaturePage01ViewModel> {
    Q_OBJECT

public:
    using ViewModelPage<FeaturePage01ViewModel>::ViewModelPage;
};

}  // namespace brevinkart
