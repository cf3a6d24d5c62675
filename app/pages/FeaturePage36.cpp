/*
 * Loads the category list once and opens the category that is selected. Loading starts in the
 * constructor; OnAppearing repeats it only after a failed load was dismissed on a page that could
 * not be popped, which loadOnAppearing_ records. A selection arrives from the view as a signal and
 * runs as a coroutine that keeps the list disabled until the open command has ended.
 */
#include "app/pages/FeaturePage36.h"

#include <QPointer>

#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

FeaturePage36::FeaturePage36(QQuickItem* parent) : FeaturePage36Base(parent) {
    QQuickItem* root = toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage36.qml")),
        {toolkit::ui::Named(QStringLiteral("MainStack"), mainStack_),
         toolkit::ui::Named(QStringLiteral("CategoryList"), categoryList_)});
    // Connected by name because the signal belongs to the view built from the QML file; its
    // signature must match the slot's, or the connection fails at run time.
    connect(root, SIGNAL(categorySelected(QVariant)), this, SLOT(categorySelected(QVariant)));
    SetTitle(StringResources::CategoryRootTitle());
    Init();
}

void FeaturePage36::Init() {
    SetBackButtonTitle(EmptyBackButtonTitle());
    Load();
}

void FeaturePage36::Load() {
    if (!ViewModel()->IsLoaded()) ViewModel()->Load();
}

void FeaturePage36::OnAppearing() {
    FeaturePage36Base::OnAppearing();
    if (loadOnAppearing_) {
        // Cleared before loading, so that another failure can set it again for the appearance
        // after this one.
        loadOnAppearing_ = false;
        Load();
    }
}

void FeaturePage36::OnCategorySelected(const QVariant& item) { toolkit::FireAndForget(OnCategorySelectedAsync(item)); }

QCoro::Task<void> FeaturePage36::OnCategorySelectedAsync(QVariant item) {
    // The type must match exactly: an empty variant, or one that holds another type, ends here
    // without touching the list.
    if (item.metaType() != QMetaType::fromType<CategoryEntry>()) co_return;
    if (ViewModel()->IsBusy()) co_return;
    const int id = item.value<CategoryEntry>().Id;
    // Lives in the coroutine's frame, so it lasts across the wait below and ends with the
    // coroutine.
    ListDisabled disabled(categoryList_);
    // Clearing the selection lets the same row be selected again later.
    categoryList_->setProperty("currentIndex", -1);
    // The command keeps the view model busy until its push has ended; the list
    // stays disabled as long.
    auto open = ViewModel()->OpenCategoryCommand()->ExecuteAsync(QVariant(id));
    co_await std::move(open);
}

void FeaturePage36::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    FeaturePage36Base::OnViewModelError(sender, args);
    QPointer<FeaturePage36> self(this);
    PostRetryAlert(
        *this, args,
        [self]() -> QCoro::Task<void> {
            if (self) self->Load();
            co_return;
        },
        [self]() -> QCoro::Task<void> {
            if (!self) co_return;
            // As the root of the detail navigation there is nothing to go back
            // to: the page stays and loads again when it next appears.
            auto* navigation = qobject_cast<toolkit::ui::NavigationPage*>(self->ParentPage());
            // Pushed on top of another page, RootPage() is that other page and this one is popped.
            // As the root itself, or with a parent that is no navigation page, it takes the other
            // branch and waits for its next appearance.
            if (navigation && navigation->RootPage() != self.data()) {
                toolkit::FireAndForget(self->Navigation().PopAsync(true));
            } else {
                self->loadOnAppearing_ = true;
            }
            co_return;
        });
}

}  // namespace brevinkart
