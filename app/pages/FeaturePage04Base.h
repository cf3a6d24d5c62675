#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeaturePage01ViewModel.h"

namespace brevinkart {

// The card list page over the card view model; adds nothing.
class FeaturePage04Base : public ViewModelPage<FeaturePage01ViewModel> {
    Q_OBJECT

public:
    using ViewModelPage<FeaturePage01ViewModel>::ViewModelPage;
};

}  // namespace brevinkart
