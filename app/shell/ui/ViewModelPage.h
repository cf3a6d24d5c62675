#pragma once

#include "app/shell/ui/BasePage.h"
#include "app/shell/ui/PageOverViewModel.h"

namespace brevinkart {

// The base of an ordinary page over a view model:
//   class CategoryPageBase : public ViewModelPage<CategoryViewModelA> { Q_OBJECT ... };
template <class TViewModel>
class ViewModelPage : public PageOverViewModel<BasePage, TViewModel> {
public:
    using PageOverViewModel<BasePage, TViewModel>::PageOverViewModel;
};

}  // namespace brevinkart
