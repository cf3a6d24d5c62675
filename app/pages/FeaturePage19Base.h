#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeaturePage19ViewModel.h"

namespace brevinkart {

// The page base of the bought together page over its view model; adds nothing.
class FeaturePage19Base : public ViewModelPage<FeaturePage19ViewModel> {
    Q_OBJECT

public:
    explicit FeaturePage19Base(QQuickItem* parent = nullptr) : ViewModelPage(parent) {}
};

}  // namespace brevinkart
