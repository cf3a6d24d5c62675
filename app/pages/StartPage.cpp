/*
 * Builds the start page from its QML, starts the view model's load at once and ties appearances
 * and failures to their reactions. The constructor and the alert's retry share Load; a failure
 * comes back through OnViewModelError, which offers the retry again or a new root page.
 */
#include "app/pages/StartPage.h"

#include <QPointer>

#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

StartPage::StartPage(QQuickItem* parent) : StartPageBase(parent) {
    toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("StartPage.qml")),
        {toolkit::ui::Named(QStringLiteral("StoreFinder"), storeFinder_)});
    SetTitle(StringResources::AppTitle());
    SetBackButtonTitle(EmptyBackButtonTitle());
    toolkit::FireAndForget(Load());
}

QCoro::Task<void> StartPage::Load() {
    if (ViewModel()->IsLoaded()) co_return;
    auto load = ViewModel()->LoadAsync();
    co_await std::move(load);
}

QString StartPage::PageTitleForKind(int kind) {
    switch (kind) {
        case 1:
            return StringResources::MenuEntry6Title();
        case 3:
            return StringResources::PageKind3Title();
        case 4:
            return StringResources::PageKind4Title();
        default:
            return QStringLiteral("Kind%1").arg(kind);
    }
}

// Runs on each appearance, so also on the way back from a pushed page, whether or not the load has
// ended.
void StartPage::OnAppearing() {
    StartPageBase::OnAppearing();
    ViewModel()->ChooseRegionCommand()->Execute(QVariant());
}

void StartPage::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    StartPageBase::OnViewModelError(sender, args);
    QPointer<StartPage> self(this);
    PostRetryAlert(
        *this, args,
        [self]() -> QCoro::Task<void> {
            // Started without waiting, so the alert's handler ends at once while the load goes on.
            // self is null when the page was destroyed before the alert was answered.
            if (self) toolkit::FireAndForget(self->Load());
            co_return;
        },
        []() -> QCoro::Task<void> {
            // A new root page replaces the whole navigation, this page with it.
            ServiceResolver::Resolve<IPageFactory>()->ShowNewRootPage();
            co_return;
        });
}

}  // namespace brevinkart
