#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeaturePage32ViewModel.h"

namespace brevinkart {

// The message form over its view model; adds nothing.
class FeaturePage32Base : public ViewModelPage<FeaturePage32ViewModel> {
    Q_OBJECT

public:
    using ViewModelPage<FeaturePage32ViewModel>::ViewModelPage;
};

}  // namespace brevinkart
