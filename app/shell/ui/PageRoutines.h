#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <functional>

#include "app/viewmodels/ViewModelErrorEventArgs.h"

namespace toolkit::ui {
class Page;
}

namespace brevinkart {

class BaseViewModel;

// What every page does the same way: the back-button title it gives the pages
// above it, the alert that offers a retry after a view-model failure, and the
// busy guard around list taps that open another page. UI thread, unless said
// otherwise.

// The back-button title of every page: empty, not null, so the back button
// above a page pushed on top of it shows the arrow alone (a null title would
// show this page's title).
QString EmptyBackButtonTitle();

// Asks the user whether to try again after a view-model failure. Callable
// from any thread: the alert is posted to the UI thread and this returns at
// once. The alert is shown on `page` with the title ErrorAlertTitle, the
// message `args.Message`, the accept button RetryButtonText and the cancel
// button ErrorDismissText; accept runs `retry`, cancel runs `fallback`. A
// failure of either goes to the unhandled-error handler. Nothing is shown when
// the page is gone by the time the UI thread gets to it.
void PostRetryAlert(toolkit::ui::Page& page, const ViewModelErrorEventArgs& args,
                    std::function<QCoro::Task<void>()> retry, std::function<QCoro::Task<void>()> fallback);

// A list tap that opens another page, guarded by the view model's IsBusy: when
// the view model is busy it returns at once; otherwise it sets IsBusy,
// disables `list`, makes the page with `createPage`, awaits pushing it on
// `page`'s navigation, then enables `list` and clears IsBusy. The list is
// enabled and IsBusy cleared also when making or pushing the page fails; the
// failure then goes on to the caller (run the task with toolkit::FireAndForget).
// A page that was made but not pushed is released. Item checks (an absent or
// wrong item) are the caller's, before this.
QCoro::Task<void> NavigateOnTapAsync(toolkit::ui::Page& page, BaseViewModel& viewModel, QQuickItem& list,
                                     std::function<toolkit::ui::Page*()> createPage);

// Lets go of `page` when no container holds it (a page whose push failed);
// a page that a container holds, or none, is left alone.
void ReleaseUnheldPage(toolkit::ui::Page* page);

// Disables a list for as long as it lives and enables it again when a tap's
// work ends, however it ends (a list gone meanwhile is left alone; none is
// nothing to do).
class ListDisabled {
public:
    explicit ListDisabled(QQuickItem* list);
    ~ListDisabled();
    ListDisabled(const ListDisabled&) = delete;
    ListDisabled& operator=(const ListDisabled&) = delete;

private:
    QPointer<QQuickItem> list_;
};

}  // namespace brevinkart
