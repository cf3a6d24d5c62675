/*
 * Makes the menu, start, store list and related pages, none of which needs an argument. Each new
 * page supplies its own view model, which Created reads back as a typed pointer and as a QObject.
 */
#include "app/pages/FeaturePage02.h"
#include "app/pages/FeaturePage21.h"
#include "app/pages/MenuPage.h"
#include "app/pages/PageFactory.h"
#include "app/pages/StartPage.h"
#include "app/pages/StoreListPage.h"
#include "app/pages/UpdateRequiredPage.h"

// The pages of the root page and its menu.

namespace brevinkart {

// MenuPage subscribes to MenuEnabledMessage in its constructor, so it reacts to that message from
// here on, even before it is shown.
CreatedPage<MenuViewModel> PageFactory::CreateMenuPage() { return Created<MenuViewModel>(new MenuPage()); }

CreatedPage<StoreFinderViewModel> PageFactory::CreateStartPage() {
    return Created<StoreFinderViewModel>(new StartPage());
}

CreatedPage<StoreListViewModel> PageFactory::CreateStoreListPage() {
    return Created<StoreListViewModel>(new StoreListPage());
}

CreatedPage<FeatureViewModel01> PageFactory::CreateFeaturePage02() {
    return Created<FeatureViewModel01>(new FeaturePage02());
}

CreatedPage<FeaturePage21ViewModel> PageFactory::CreateFeaturePage21() {
    return Created<FeaturePage21ViewModel>(new FeaturePage21());
}

CreatedPage<EmptyViewModel> PageFactory::CreateUpdateRequiredPage() {
    return Created<EmptyViewModel>(new UpdateRequiredPage());
}

}  // namespace brevinkart
