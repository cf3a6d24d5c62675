#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeaturePage16ViewModel.h"

namespace brevinkart {

// The page base of the facts page over its view model; adds nothing.
class FeaturePage16Base : public ViewModelPage<FeaturePage16ViewModel> {
    Q_OBJECT

public:
    explicit FeaturePage16Base(QQuickItem* parent = nullptr) : ViewModelPage(parent) {}
};

}  // namespace brevinkart
