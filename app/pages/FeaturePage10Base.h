#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeaturePage10ViewModel.h"

namespace brevinkart {

// The page base of the store availability page over its view model; adds nothing.
class FeaturePage10Base : public ViewModelPage<FeaturePage10ViewModel> {
    Q_OBJECT

public:
    explicit FeaturePage10Base(QQuickItem* parent = nullptr) : ViewModelPage(parent) {}
};

}  // namespace brevinkart
