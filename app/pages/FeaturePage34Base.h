#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeaturePage34ViewModel.h"

namespace brevinkart {

// The loyalty card page over its view model; adds nothing.
class FeaturePage34Base : public ViewModelPage<FeaturePage34ViewModel> {
    Q_OBJECT

public:
    using ViewModelPage<FeaturePage34ViewModel>::ViewModelPage;
};

}  // namespace brevinkart
