#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeaturePage07ViewModel.h"

namespace brevinkart {

// The page base of the questions page over its view model; adds nothing.
class FeaturePage07Base : public ViewModelPage<FeaturePage07ViewModel> {
    Q_OBJECT

public:
    explicit FeaturePage07Base(QQuickItem* parent = nullptr) : ViewModelPage(parent) {}
};

}  // namespace brevinkart
