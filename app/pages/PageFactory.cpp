/*
 * Forwards the operations that depend on the root page to the two callables handed in, and
 * releases pages through Page::Release. Both callables must be set before use, by constructor or
 * setter; an empty one throws std::logic_error.
 */
#include "app/pages/PageFactory.h"

#include <stdexcept>

#include "toolkit/ui/Page.h"

namespace brevinkart {

PageFactory::PageFactory(PageOfKindMaker pageOfKind, RootPageShower showRoot)
    : pageOfKind_(std::move(pageOfKind)), showRoot_(std::move(showRoot)) {}

// As this is a coroutine, the exception reaches the caller when the task is awaited.
QCoro::Task<toolkit::ui::Page*> PageFactory::CreatePageOfKindAsync(int kind) {
    if (!pageOfKind_) {
        throw std::logic_error("no root page makes the pages of the page kinds");
    }
    auto* page = co_await pageOfKind_(kind);
    co_return page;
}

void PageFactory::ShowNewRootPage() {
    if (!showRoot_) {
        throw std::logic_error("no root page to show");
    }
    showRoot_();
}

void PageFactory::ReleasePage(toolkit::ui::Page* page) { toolkit::ui::Page::Release(page); }

}  // namespace brevinkart
