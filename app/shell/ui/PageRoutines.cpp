/*
 * Holds the shared steps for retrying after a failure and for opening a page from a list tap.
 * PostRetryAlert moves to the UI thread and starts AskForRetry there, which waits for the answer
 * and runs the chosen callback. NavigateOnTapAsync combines scope guards with a NavigationWrapper,
 * whose failed pushes come back to ReleaseUnheldPage.
 */
#include "app/shell/ui/PageRoutines.h"

#include <QPointer>
#include <QQuickItem>
#include <exception>

#include "app/shell/StringResources.h"
#include "app/shell/ui/NavigationWrapper.h"
#include "app/viewmodels/BaseViewModel.h"
#include "toolkit/async/Device.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/Page.h"

namespace brevinkart {

using toolkit::ui::Page;

namespace {

// The callbacks are taken by value so that they live in the coroutine while the alert is open;
// `chosen` refers to one of them after the wait. An empty callback means that answer does nothing.
QCoro::Task<void> AskForRetry(QPointer<Page> page, ViewModelErrorEventArgs args,
                              std::function<QCoro::Task<void>()> retry, std::function<QCoro::Task<void>()> fallback) {
    if (!page) co_return;
    auto alert = page->DisplayAlert(StringResources::ErrorAlertTitle(), args.Message,
                                    StringResources::RetryButtonText(), StringResources::ErrorDismissText());
    const bool accepted = co_await std::move(alert);
    auto& chosen = accepted ? retry : fallback;
    if (!chosen) co_return;
    auto action = chosen();
    co_await std::move(action);
}

}  // namespace

QString EmptyBackButtonTitle() { return QStringLiteral(""); }

ListDisabled::ListDisabled(QQuickItem* list) : list_(list) {
    if (list_) list_->setEnabled(false);
}

ListDisabled::~ListDisabled() {
    // The earlier state is not remembered: a list that was already disabled comes out enabled.
    if (list_) list_->setEnabled(true);
}

void PostRetryAlert(Page& page, const ViewModelErrorEventArgs& args, std::function<QCoro::Task<void>()> retry,
                    std::function<QCoro::Task<void>()> fallback) {
    // The page is only looked at on the UI thread, where it may be gone.
    QPointer<Page> target(&page);
    toolkit::Device::BeginInvokeOnMainThread(
        [target, args, retry = std::move(retry), fallback = std::move(fallback)]() mutable {
            toolkit::FireAndForget(AskForRetry(target, std::move(args), std::move(retry), std::move(fallback)));
        });
}

QCoro::Task<void> NavigateOnTapAsync(Page& page, BaseViewModel& viewModel, QQuickItem& list,
                                     std::function<Page*()> createPage) {
    // Must come before BusyScope, which sets the flag tested here. A second tap during the push
    // ends at this line.
    if (viewModel.IsBusy()) co_return;
    BusyScope busy(viewModel);
    // Locals are destroyed in reverse order, so the list is enabled before the busy flag clears.
    ListDisabled disabled(&list);
    Page* created = createPage();
    // The wrapper releases the page when the push fails; the scopes above
    // restore the view model and the list however this ends.
    NavigationWrapper navigation(page.Navigation());
    auto push = navigation.PushAsync(created);
    co_await std::move(push);
}

void ReleaseUnheldPage(Page* page) {
    // Having a parent page is what counts as being held.
    if (page && !page->ParentPage()) Page::Release(page);
}

}  // namespace brevinkart
