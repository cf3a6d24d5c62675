#pragma once

#include <QCoroTask>

class QObject;

namespace toolkit::ui {
class Page;  // a handle only: view models never see a page's type
}

namespace brevinkart {

// The navigation of a view model's page. View models open and close pages
// through it without holding their own page; the shell's NavigationWrapper
// implements it over the page's toolkit navigation. Every operation forwards
// to the page's navigation and finishes when that one does.
class INavigationWrapper {
public:
    virtual ~INavigationWrapper() = default;

    virtual QCoro::Task<void> PushAsync(toolkit::ui::Page* page, bool animated = true) = 0;
    virtual QCoro::Task<toolkit::ui::Page*> PopAsync(bool animated = true) = 0;
    virtual QCoro::Task<void> PopToRootAsync(bool animated = true) = 0;
    virtual QCoro::Task<void> PushModalAsync(toolkit::ui::Page* page, bool animated = true) = 0;
    virtual QCoro::Task<toolkit::ui::Page*> PopModalAsync(bool animated = true) = 0;
    // The first page from the bottom whose binding context is `viewModel`:
    // popped when it is the top page, and in any case loses its binding
    // context. Nothing happens when no page has it.
    virtual QCoro::Task<void> ClosePageOfViewModelAsync(QObject* viewModel, bool animated = true) = 0;
    // Takes the first page from the bottom whose binding context is
    // `viewModel` out of the stack, wherever it stands (it is deleted once
    // the event loop runs). Nothing happens when no page has it; the only
    // page of a stack is not removed (std::invalid_argument).
    virtual void RemovePageOfViewModel(QObject* viewModel) = 0;
};

}  // namespace brevinkart
