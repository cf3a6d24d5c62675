#include "app/pages/PageFactory.h"

#include "toolkit/NotImplementedError.h"

// The pages of the root page and its menu.

namespace brevinkart {

CreatedPage<MenuViewModel> PageFactory::CreateMenuPage() {
    throw toolkit::NotImplementedError("PageFactory::CreateMenuPage");
}

CreatedPage<StoreFinderViewModel> PageFactory::CreateStartPage() {
    throw toolkit::NotImplementedError("PageFactory::CreateStartPage");
}

CreatedPage<StoreListViewModel> PageFactory::CreateStoreListPage() {
    throw toolkit::NotImplementedError("PageFactory::CreateStoreListPage");
}

CreatedPage<FeatureViewModel01> PageFactory::CreateFeaturePage02() {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage02");
}

CreatedPage<FeaturePage21ViewModel> PageFactory::CreateFeaturePage21() {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage21");
}

CreatedPage<EmptyViewModel> PageFactory::CreateUpdateRequiredPage() {
    throw toolkit::NotImplementedError("PageFactory::CreateUpdateRequiredPage");
}

}  // namespace brevinkart
