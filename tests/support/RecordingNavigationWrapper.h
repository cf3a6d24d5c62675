#pragma once

#include <QList>

#include "app/viewmodels/INavigationWrapper.h"

namespace testsupport {

// A view model's navigation that records the pages pushed (modal or not) and does nothing else:
// the pages stay with whoever made them (RecordingPageFactory deletes its stand-ins).
class RecordingNavigationWrapper : public brevinkart::INavigationWrapper {
public:
    QList<toolkit::ui::Page*> Pushed;
    QCoro::Task<void> PushAsync(toolkit::ui::Page* page, bool) override {
        Pushed.append(page);
        co_return;
    }
    QCoro::Task<toolkit::ui::Page*> PopAsync(bool) override { co_return nullptr; }
    QCoro::Task<void> PopToRootAsync(bool) override { co_return; }
    QCoro::Task<void> PushModalAsync(toolkit::ui::Page* page, bool) override {
        Pushed.append(page);
        co_return;
    }
    QCoro::Task<toolkit::ui::Page*> PopModalAsync(bool) override { co_return nullptr; }
    QCoro::Task<void> ClosePageOfViewModelAsync(QObject*, bool) override { co_return; }
    void RemovePageOfViewModel(QObject*) override {}
};

}  // namespace testsupport
