/*
 * Shows one card and runs its two conversations with the view model. The constructor hands over
 * the card, builds the view and starts InitializeCardAsync, which sets the confirmation callback
 * before it adds the toolbar items and loads. A removal passes from the view model's open action
 * to ConfirmActionAsync, and returns to the view model only if the customer accepts.
 */
#include "app/pages/FeaturePage34.h"

#include <QPointer>
#include <memory>

#include "app/pages/ViewSignals.h"
#include "app/shell/IconFiles.h"
#include "app/shell/StringResources.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

FeaturePage34::FeaturePage34(const DataRecord06& card) {
    // The view model gets its own shared copy, so the caller's card need not outlive this
    // constructor.
    ViewModel()->SetEntity(std::make_shared<DataRecord06>(card));
    SetTitle(card.Key);
    QQuickItem* tree = toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage34View.qml")),
        {toolkit::ui::Named(QStringLiteral("LoadingView"), loadingView_),
         toolkit::ui::Named(QStringLiteral("ContentStack"), contentStack_),
         toolkit::ui::Named(QStringLiteral("CardView"), cardView_)});
    OnViewSignal(*tree, "firstActionTapped",
                 [this](const QVariant&) { ViewModel()->PlaceholderCommand1()->Execute(); });
    OnViewSignal(*tree, "secondActionTapped",
                 [this](const QVariant&) { ViewModel()->PlaceholderCommand2()->Execute(); });
    // Started last, because the coroutine runs inside this call up to its first wait: by then the
    // view is built, and both toolbar items exist when the constructor returns.
    toolkit::FireAndForget(InitializeCardAsync());
}

QCoro::Task<void> FeaturePage34::InitializeCardAsync() {
    QPointer<FeaturePage34> self(this);
    // The callback is kept by the view model, so it holds a guarded pointer instead of the bare
    // page; a call after the page has gone does nothing.
    ViewModel()->SetOpenAction([self] {
        if (self) toolkit::FireAndForget(self->ConfirmActionAsync());
    });
    firstToolbarItem_ = new toolkit::ui::ToolbarItem(StringResources::FeaturePage34ToolbarText(),
                                                     IconFiles::Url(IconFiles::CardToolbarIconB).toString(),
                                                     ViewModel()->OpenActionCommand(), this);
    AddToolbarItem(firstToolbarItem_);
    secondToolbarItem_ = new toolkit::ui::ToolbarItem(StringResources::ToolbarButtonText(),
                                                      IconFiles::Url(IconFiles::CardListToolbarIcon).toString(),
                                                      ViewModel()->AddItemCommand(), this);
    AddToolbarItem(secondToolbarItem_);
    // Its truth value is not needed: a failed load is raised through Error.
    auto loading = ViewModel()->LoadAsync();
    co_await std::move(loading);
}

QCoro::Task<void> FeaturePage34::ConfirmActionAsync() {
    QPointer<FeaturePage34> self(this);
    auto alert = DisplayAlert(StringResources::CardConfirmTitle(), StringResources::CardConfirmMessage(),
                              StringResources::AcceptButtonText(), StringResources::CancelButtonText());
    const bool accepted = co_await std::move(alert);
    // The page can be gone by the time the alert is answered, so the guarded pointer is checked
    // before the view model is reached through it.
    if (!accepted || !self) co_return;
    toolkit::FireAndForget(self->ViewModel()->RemoveEntryAsync());
}

}  // namespace brevinkart
