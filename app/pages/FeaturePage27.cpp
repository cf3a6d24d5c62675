/*
 * Sets the page's look and binding context, then fills in its tabs from a coroutine that the
 * constructor starts without waiting. Both tabs are added only after the page factory has
 * answered, so until then the page has no tabs from here. The title item follows the current tab
 * through CurrentPageChanged, and is set once more when the tabs are in.
 */
#include "app/pages/FeaturePage27.h"

#include <QPointer>
#include <memory>

#include "app/pages/StoreMapPage.h"
#include "app/shell/StringResources.h"
#include "app/shell/ThemeColors.h"
#include "app/viewmodels/FeatureViewModel03.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"

namespace brevinkart {

FeaturePage27::FeaturePage27() {
    SetTitle(StringResources::FeaturePage27Title());
    SetBackgroundColor(ThemeColors::PageBackground);
    SetTabBarColor(ThemeColors::PageBackground);
    SetTabColor(QColor(0x60, 0xAF, 0xDC));
    SetBindingContext(ViewModel());
    connect(this, &toolkit::ui::MultiPage::CurrentPageChanged, this, &FeaturePage27::FollowCurrentTitleItem);
    toolkit::FireAndForget(AddTabs());
}

FeaturePage27::~FeaturePage27() = default;

FeatureViewModel03* FeaturePage27::ViewModel() {
    if (!viewModel_) viewModel_ = new FeatureViewModel03(this);
    return viewModel_;
}

QCoro::Task<void> FeaturePage27::AddTabs() {
    QPointer<FeaturePage27> self(this);
    // Owned here across the wait, so the map page is freed if this page goes away first; release()
    // below hands it to the tabs.
    std::unique_ptr<StoreMapPage> map(new StoreMapPage());
    map->SetTitle(StringResources::FeaturePage27TabTitleB());
    const std::shared_ptr<IPageFactory> pages = ServiceResolver::Resolve<IPageFactory>();
    auto make = pages->CreatePageOfKindAsync(StoreListPageKind);
    toolkit::ui::Page* list = co_await std::move(make);
    // The list page has no parent yet, so it must be released here once the page that asked for it
    // is gone. A null list is skipped below, and the map is then the single tab.
    if (!self) {
        toolkit::ui::Page::Release(list);
        co_return;
    }
    if (list) {
        list->SetTitle(StringResources::FeaturePage27TabTitleA());
        AddChild(list);
    }
    AddChild(map.release());
    FollowCurrentTitleItem();
}

void FeaturePage27::FollowCurrentTitleItem() { SetTitleItem(CurrentPage() ? CurrentPage()->TitleItem() : nullptr); }

}  // namespace brevinkart
