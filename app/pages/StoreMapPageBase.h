#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/StorePinsViewModel.h"

namespace brevinkart {

// The store map page's base: the page over StorePinsViewModel.
class StoreMapPageBase : public ViewModelPage<StorePinsViewModel> {
    Q_OBJECT

public:
    using ViewModelPage<StorePinsViewModel>::ViewModelPage;
};

}  // namespace brevinkart
