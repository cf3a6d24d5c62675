/*
 * Tracks the busy spells of a view model to decide whether its first load is still due. Busy and
 * error signals feed two flags; Run reads the outcome of the last spell before it hands over to
 * RunAsync, which checks the view model's own state.
 */
#include "app/pages/SectionLoad.h"

#include "app/viewmodels/BaseViewModel.h"
#include "toolkit/async/FireAndForget.h"

namespace brevinkart {

SectionLoad::SectionLoad(BaseViewModel& viewModel, std::function<QCoro::Task<bool>()> load, QObject* parent)
    : QObject(parent), viewModel_(&viewModel), load_(std::move(load)) {
    connect(&viewModel, &BaseViewModel::IsBusyChanged, this, &SectionLoad::OnBusyChanged);
    connect(&viewModel, &BaseViewModel::Error, this, [this] {
        if (viewModel_ && viewModel_->IsBusy()) failedWhileBusy_ = true;
    });
}

void SectionLoad::OnBusyChanged() {
    if (!viewModel_) return;
    if (viewModel_->IsBusy()) {
        failedWhileBusy_ = false;
        return;
    }
    failed_ = failedWhileBusy_;
    if (!failedWhileBusy_ && !viewModel_->IsLoaded()) viewModel_->SetIsLoaded(true);
}

void SectionLoad::Run() {
    if (failed_) return;
    toolkit::FireAndForget(RunAsync());
}

QCoro::Task<void> SectionLoad::RunAsync() {
    if (!viewModel_ || viewModel_->IsLoaded() || viewModel_->IsBusy()) co_return;
    failed_ = false;
    // The view model may be destroyed during the wait. After it only locals are read, no members,
    // so this object may be gone by then too.
    QPointer<BaseViewModel> viewModel = viewModel_;
    QCoro::Task<bool> load = load_();
    const bool loaded = co_await std::move(load);
    if (loaded && viewModel) viewModel->SetIsLoaded(true);
}

}  // namespace brevinkart
