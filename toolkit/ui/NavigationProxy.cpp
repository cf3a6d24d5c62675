/*
 * Forwards the stack operations asked for by one page to the nearest NavigationPage, found by
 * walking up the parent pages. Operations go through Require, which throws when the walk finds
 * none, while the two stack getters use Find directly and answer an empty list instead. The result
 * of the walk is not kept between calls.
 */
#include "toolkit/ui/NavigationProxy.h"

#include <stdexcept>

#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/Page.h"

namespace toolkit::ui {

NavigationProxy::NavigationProxy(Page& page) : QObject(&page), page_(page) {}

// The walk starts at the page itself, so the proxy of a NavigationPage finds that page and not one
// enclosing it.
NavigationPage* NavigationProxy::Find() const {
    for (Page* page = &page_; page; page = page->ParentPage())
        if (auto* navigation = qobject_cast<NavigationPage*>(page)) return navigation;
    return nullptr;
}

NavigationPage& NavigationProxy::Require() const {
    if (auto* navigation = Find()) return *navigation;
    throw std::logic_error(page_.TypeName().toStdString() + " is not inside a navigation page");
}

// A plain function handing on the task, not a coroutine, so the exception from Require leaves at
// the call itself and not at the co_await.
QCoro::Task<void> NavigationProxy::PushAsync(Page* page, bool animated) { return Require().PushAsync(page, animated); }
QCoro::Task<Page*> NavigationProxy::PopAsync(bool animated) { return Require().PopAsync(animated); }
QCoro::Task<void> NavigationProxy::PopToRootAsync(bool animated) { return Require().PopToRootAsync(animated); }
QCoro::Task<void> NavigationProxy::PushModalAsync(Page* page, bool animated) {
    return Require().PushModalAsync(page, animated);
}
QCoro::Task<Page*> NavigationProxy::PopModalAsync(bool animated) { return Require().PopModalAsync(animated); }
void NavigationProxy::InsertPageBefore(Page* page, Page* before) { Require().InsertPageBefore(page, before); }
void NavigationProxy::RemovePage(Page* page) { Require().RemovePage(page); }

QList<Page*> NavigationProxy::NavigationStack() const {
    auto* navigation = Find();
    return navigation ? navigation->NavigationStack() : QList<Page*>{};
}

QList<Page*> NavigationProxy::ModalStack() const {
    auto* navigation = Find();
    return navigation ? navigation->ModalStack() : QList<Page*>{};
}

}  // namespace toolkit::ui
