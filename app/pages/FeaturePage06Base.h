#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeaturePage06ViewModel.h"

namespace brevinkart {

// The page base of the accessories page over its view model; adds nothing.
class FeaturePage06Base : public ViewModelPage<FeaturePage06ViewModel> {
    Q_OBJECT

public:
    explicit FeaturePage06Base(QQuickItem* parent = nullptr) : ViewModelPage(parent) {}
};

}  // namespace brevinkart
