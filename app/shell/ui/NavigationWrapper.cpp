/*
 * Forwards navigation calls to a toolkit navigation held by a weak pointer, and cleans up after
 * pushes that fail. The forwarding calls go through Navigation(), which checks that pointer first.
 * Both pushes run through PushTakingPage, while the two view-model operations find their page by
 * comparing binding contexts along the navigation stack.
 */
#include "app/shell/ui/NavigationWrapper.h"

#include <exception>
#include <stdexcept>

#include "app/shell/ui/PageRoutines.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/Page.h"

namespace brevinkart {

using toolkit::ui::NavigationProxy;
using toolkit::ui::Page;

NavigationWrapper::NavigationWrapper(NavigationProxy& navigation) : navigation_(&navigation) {}

NavigationProxy& NavigationWrapper::Navigation() const {
    if (!navigation_) throw std::logic_error("NavigationWrapper: the page of this navigation is gone");
    return *navigation_;
}

QCoro::Task<void> NavigationWrapper::PushAsync(Page* page, bool animated) {
    return PushTakingPage(page, [this, animated](Page* pushed) { return Navigation().PushAsync(pushed, animated); });
}

// Not a coroutine: when the navigation is gone, std::logic_error leaves the call itself, not the
// returned task.
QCoro::Task<Page*> NavigationWrapper::PopAsync(bool animated) { return Navigation().PopAsync(animated); }

QCoro::Task<void> NavigationWrapper::PopToRootAsync(bool animated) { return Navigation().PopToRootAsync(animated); }

QCoro::Task<void> NavigationWrapper::PushModalAsync(Page* page, bool animated) {
    return PushTakingPage(page,
                          [this, animated](Page* pushed) { return Navigation().PushModalAsync(pushed, animated); });
}

QCoro::Task<void> NavigationWrapper::PushTakingPage(Page* page, std::function<QCoro::Task<void>(Page*)> push) {
    QPointer<Page> pushed(page);
    std::exception_ptr failure;
    try {
        // The callback runs inside the try, so Navigation() throwing for a vanished navigation
        // also leads to the release below.
        auto pushing = push(page);
        co_await std::move(pushing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        ReleaseUnheldPage(pushed);
        std::rethrow_exception(failure);
    }
}

QCoro::Task<Page*> NavigationWrapper::PopModalAsync(bool animated) { return Navigation().PopModalAsync(animated); }

QCoro::Task<void> NavigationWrapper::ClosePageOfViewModelAsync(QObject* viewModel, bool animated) {
    // A null view model would match every page without one.
    if (!viewModel) co_return;
    const QList<Page*> stack = Navigation().NavigationStack();
    for (Page* candidate : stack) {
        if (candidate->BindingContext() != viewModel) continue;
        // A popped page is deleted once the event loop runs again.
        QPointer<Page> page(candidate);
        // Only a page at the end of the stack is popped. With A, B, C and a match on B, the stack
        // stays as it is and B just loses its binding context.
        if (candidate == stack.last()) {
            auto pop = PopAsync(animated);
            co_await std::move(pop);
        }
        if (page) page->SetBindingContext(nullptr);
        co_return;
    }
}

void NavigationWrapper::RemovePageOfViewModel(QObject* viewModel) {
    if (!viewModel) return;
    NavigationProxy& navigation = Navigation();
    for (Page* candidate : navigation.NavigationStack()) {
        if (candidate->BindingContext() != viewModel) continue;
        // Returning right after the removal keeps the loop from walking on over a changed stack.
        navigation.RemovePage(candidate);
        return;
    }
}

}  // namespace brevinkart
