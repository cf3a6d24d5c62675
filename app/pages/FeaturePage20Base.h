#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeaturePage20ViewModel.h"

namespace brevinkart {

// The page base of the reviews page over its view model; adds nothing.
class FeaturePage20Base : public ViewModelPage<FeaturePage20ViewModel> {
    Q_OBJECT

public:
    explicit FeaturePage20Base(QQuickItem* parent = nullptr) : ViewModelPage(parent) {}
};

}  // namespace brevinkart
