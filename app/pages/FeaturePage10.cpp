/*
 * Shows the stores in a list that is replaced at each appearing, and passes the list's signals on
 * to the view model. A selected row goes through OnStoreSelected to ChooseStoreAsync, which runs
 * the command and then pops the page; a row coming into view can start a stock check. Errors reach
 * OnViewModelError, whose alert leads to RetryAsync or GoToRootAsync.
 */
#include "app/pages/FeaturePage10.h"

#include <QPointer>

#include "app/shell/StoreItem.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/data/Command.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

namespace {

// Gives the alert's callbacks a task to return when the page no longer exists.
QCoro::Task<void> Nothing() { co_return; }

}  // namespace

FeaturePage10::FeaturePage10(qint64 productId, QQuickItem* parent) : FeaturePage10Base(parent) {
    // The id is set first so that the load started below already finds it.
    ViewModel()->SetProductId(productId);
    BuildViewTree();
    SetTitle(StringResources::FeaturePage10Title());
    toolkit::FireAndForget(ViewModel()->LoadAsync());
}

void FeaturePage10::BuildViewTree() {
    // The new tree replaces the old one, which goes with its list.
    toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage10View.qml")),
        {toolkit::ui::Named(QStringLiteral("storeList"), storeList_)});
    // Each build points storeList_ at a new list, so both signals have to be connected again.
    connect(storeList_, &controls::StoreList::ItemSelected, this,
            [this](QObject* sender, const controls::ItemSelectedEventArgs& args) { OnStoreSelected(sender, args); });
    connect(storeList_, &controls::StoreList::ItemAppearing, this,
            [this](QObject* sender, const controls::ItemAppearingEventArgs& args) { OnStoreAppearing(sender, args); });
}

void FeaturePage10::OnAppearing() {
    BuildViewTree();
    toolkit::FireAndForget(ViewModel()->LoadAsync());
}

void FeaturePage10::OnStoreSelected(QObject* sender, const controls::ItemSelectedEventArgs& args) {
    if (args.Item.isNull() || ViewModel()->IsBusy()) return;
    toolkit::FireAndForget(ChooseStoreAsync(sender, args.Item));
}

// The busy flag and the disabled list cover only the start of the command; the pop comes after.
QCoro::Task<void> FeaturePage10::ChooseStoreAsync(QObject* sender, QVariant item) {
    auto* store = qobject_cast<StoreItem*>(item.value<QObject*>());
    if (!store) co_return;
    QPointer<FeaturePage10> self(this);
    ViewModel()->SetIsBusy(true);
    // The command may bring down the list or the page, so both are held in a QPointer and tested
    // after Execute.
    QPointer<QQuickItem> list = qobject_cast<QQuickItem*>(sender);
    if (list) list->setEnabled(false);
    ViewModel()->ChooseStoreCommand()->Execute(QVariant::fromValue<QObject*>(store));
    if (list) list->setEnabled(true);
    // Without the page there is neither a view model to release nor a navigation to pop.
    if (!self) co_return;
    ViewModel()->SetIsBusy(false);
    QCoro::Task<toolkit::ui::Page*> pop = Navigation().PopAsync();
    co_await std::move(pop);
}

void FeaturePage10::OnStoreAppearing(QObject*, const controls::ItemAppearingEventArgs& args) {
    auto* store = qobject_cast<StoreItem*>(args.Item.value<QObject*>());
    if (!store || store->Flag2()) return;
    toolkit::FireAndForget(ViewModel()->CheckStockAsync(store));
}

void FeaturePage10::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    FeaturePage10Base::OnViewModelError(sender, args);
    // The alert can outlast the page, so its callbacks hold a QPointer instead of a bare this.
    QPointer<FeaturePage10> self(this);
    PostRetryAlert(
        *this, args, [self] { return self ? self->RetryAsync() : Nothing(); },
        [self] { return self ? self->GoToRootAsync() : Nothing(); });
}

QCoro::Task<void> FeaturePage10::RetryAsync() {
    // The view model loads only once, so without clearing this flag a retry would fetch nothing.
    ViewModel()->SetIsLoaded(false);
    QCoro::Task<void> load = ViewModel()->LoadAsync();
    co_await std::move(load);
}

QCoro::Task<void> FeaturePage10::GoToRootAsync() {
    QCoro::Task<void> pop = Navigation().PopToRootAsync();
    co_await std::move(pop);
}

}  // namespace brevinkart
