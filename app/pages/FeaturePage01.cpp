#include "app/pages/FeaturePage01.h"

#include <QPointer>

#include "app/pages/ViewSignals.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

FeaturePage01::FeaturePage01() {
    QQuickItem* tree = toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage01View.qml")));
    OnViewSignal(*tree, "scanTapped", [this](const QVariant&) { ViewModel()->ScanCommand()->Execute(); });
    OnViewSignal(*tree, "connectTapped", [this](const QVariant&) { ViewModel()->RegisterCommand()->Execute(); });
    SetTitle(StringResources::FeaturePage01Title());
}

void FeaturePage01::OnAppearing() {
    // Stored again at every appearance: another page of the same view model
    // may have put its own in meanwhile. No page view is reported here.
    QPointer<FeaturePage01> self(this);
    ViewModel()->SetShowErrorAction([self] {
        if (self) toolkit::FireAndForget(self->ShowErrorTextAsync());
    });
    ViewModel()->SetCompletedAction([self] {
        // Only a form with a page beneath it on a stack can leave it; the
        // next page is on screen by now.
        if (self && self->Navigation().NavigationStack().size() > 1 &&
            self->Navigation().NavigationStack().contains(self))
            self->Navigation().RemovePage(self);
    });
}

QCoro::Task<void> FeaturePage01::ShowErrorTextAsync() {
    auto alert =
        DisplayAlert(StringResources::ErrorAlertTitle(), ViewModel()->ErrorText(), StringResources::AcceptButtonText());
    co_await std::move(alert);
}

void FeaturePage01::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    FeaturePage01Base::OnViewModelError(sender, args);
    QPointer<FeaturePage01> self(this);
    PostRetryAlert(*this, args,
                   [self]() -> QCoro::Task<void> {
                       if (!self) co_return;
                       auto retry = self->ViewModel()->RetryCommand()->ExecuteAsync();
                       co_await std::move(retry);
                   },
                   {});
}

}  // namespace brevinkart
