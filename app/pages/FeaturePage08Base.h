#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeaturePage08ViewModel.h"

namespace brevinkart {

// The page base of the videos page over its view model; adds nothing.
class FeaturePage08Base : public ViewModelPage<FeaturePage08ViewModel> {
    Q_OBJECT

public:
    explicit FeaturePage08Base(QQuickItem* parent = nullptr) : ViewModelPage(parent) {}
};

}  // namespace brevinkart
