#pragma once

#include <QPointer>
#include <functional>

#include "app/viewmodels/INavigationWrapper.h"

namespace toolkit::ui {
class NavigationProxy;
}

namespace brevinkart {

// The navigation a page base hands its view model: every operation goes to
// the page's own toolkit navigation. The page may go before the view model
// does; operations then fail with std::logic_error instead of reaching a page
// that is gone.
//
// PushAsync and PushModalAsync take the page they are given (the owner rule of
// IPageFactory): when the push fails, a page that no container holds is
// released, and the failure goes on to the caller.
class NavigationWrapper : public INavigationWrapper {
public:
    explicit NavigationWrapper(toolkit::ui::NavigationProxy& navigation);

    QCoro::Task<void> PushAsync(toolkit::ui::Page* page, bool animated = true) override;
    QCoro::Task<toolkit::ui::Page*> PopAsync(bool animated = true) override;
    QCoro::Task<void> PopToRootAsync(bool animated = true) override;
    QCoro::Task<void> PushModalAsync(toolkit::ui::Page* page, bool animated = true) override;
    QCoro::Task<toolkit::ui::Page*> PopModalAsync(bool animated = true) override;
    QCoro::Task<void> ClosePageOfViewModelAsync(QObject* viewModel, bool animated = true) override;
    void RemovePageOfViewModel(QObject* viewModel) override;

private:
    toolkit::ui::NavigationProxy& Navigation() const;
    // Runs `push` with the page; when it fails, releases the page unless
    // something else holds it, then rethrows.
    static QCoro::Task<void> PushTakingPage(toolkit::ui::Page* page,
                                            std::function<QCoro::Task<void>(toolkit::ui::Page*)> push);

    QPointer<toolkit::ui::NavigationProxy> navigation_;
};

}  // namespace brevinkart
