#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeaturePage18ViewModel.h"

namespace brevinkart {

// The page base of the similar products page over its view model; adds nothing.
class FeaturePage18Base : public ViewModelPage<FeaturePage18ViewModel> {
    Q_OBJECT

public:
    explicit FeaturePage18Base(QQuickItem* parent = nullptr) : ViewModelPage(parent) {}
};

}  // namespace brevinkart
