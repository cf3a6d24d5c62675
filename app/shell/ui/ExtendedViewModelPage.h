#pragma once

#include "app/shell/ui/ExtendedBasePage.h"
#include "app/shell/ui/PageOverViewModel.h"

namespace brevinkart {

// The base of a page over a view model that hosts a slide-in panel.
template <class TViewModel>
class ExtendedViewModelPage : public PageOverViewModel<ExtendedBasePage, TViewModel> {
public:
    using PageOverViewModel<ExtendedBasePage, TViewModel>::PageOverViewModel;
};

}  // namespace brevinkart
