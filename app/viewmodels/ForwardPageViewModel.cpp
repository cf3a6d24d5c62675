#include "app/viewmodels/ForwardPageViewModel.h"

#include <QPointer>
#include <stdexcept>

#include "app/shell/StringResources.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/services/ServiceResolver.h"

namespace brevinkart {

ForwardPageViewModel::ForwardPageViewModel()
    : openPageKind1Command_(new toolkit::Command([this] { return OpenPageKind1Async(); }, this)) {}

QCoro::Task<void> ForwardPageViewModel::OpenPageKind1Async() {
    QPointer<ForwardPageViewModel> self(this);
    std::exception_ptr failure;
    try {
        const auto pages = ServiceResolver::Resolve<IPageFactory>();
        auto creating = pages->CreatePageOfKindAsync(kForwardPageKind);
        toolkit::ui::Page* page = co_await std::move(creating);
        if (!self) {
            pages->ReleasePage(page);
            co_return;
        }
        if (!page) co_return;
        INavigationWrapper* navigation = Navigation();
        if (!navigation) {
            pages->ReleasePage(page);
            throw std::logic_error("ForwardPageViewModel: no navigation to open the page with");
        }
        auto push = navigation->PushAsync(page, true);
        co_await std::move(push);
        // Once the new page is on top this page is beneath it: take it out of
        // the stack rather than leave it behind without its view model.
        if (self && self->Navigation()) self->Navigation()->RemovePageOfViewModel(this);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self) RaiseError({StringResources::ErrorMessageText(), failure, {}});
}

}  // namespace brevinkart
