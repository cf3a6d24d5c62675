#pragma once

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/EmptyViewModel.h"

namespace brevinkart {

// The update-required page's base: the page base over the view model of pages
// without state of their own. Adds nothing.
class UpdateRequiredPageBase : public ViewModelPage<EmptyViewModel> {
    Q_OBJECT

public:
    explicit UpdateRequiredPageBase(QQuickItem* parent = nullptr) : ViewModelPage<EmptyViewModel>(parent) {}
};

// The page that takes the place of the whole application when the start-up
// version check says this version may no longer be used. It shows one message
// and nothing else: no title, no toolbar item, no button, nothing to tap, so
// the customer can only leave the application. Made the main page directly
// (no navigation page, no menu). Its view model is neither bound nor called.
class UpdateRequiredPage : public UpdateRequiredPageBase {
    Q_OBJECT

public:
    explicit UpdateRequiredPage(QQuickItem* parent = nullptr);
};

}  // namespace brevinkart
