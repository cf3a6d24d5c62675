#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/SavedListsViewModel.h"

namespace brevinkart {

// The saved lists page over its view model; adds nothing.
class FeaturePage09Base : public brevinkart::ViewModelPage<brevinkart::SavedListsViewModel> {
    Q_OBJECT

public:
    explicit FeaturePage09Base(QQuickItem* parent = nullptr) : ViewModelPage<SavedListsViewModel>(parent) {}
};

}  // namespace brevinkart
