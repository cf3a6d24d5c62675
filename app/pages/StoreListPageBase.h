#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/StoreListViewModel.h"

namespace brevinkart {

// The store list page's base: the page over StoreListViewModel.
class StoreListPageBase : public ViewModelPage<StoreListViewModel> {
    Q_OBJECT

public:
    using ViewModelPage<StoreListViewModel>::ViewModelPage;
};

}  // namespace brevinkart
