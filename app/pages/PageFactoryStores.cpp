#include "app/pages/PageFactory.h"

#include "toolkit/NotImplementedError.h"

// The store pages.

namespace brevinkart {

CreatedPage<StoreDetailsViewModel> PageFactory::CreateStoreDetailsPage(int) {
    throw toolkit::NotImplementedError("PageFactory::CreateStoreDetailsPage");
}

CreatedPage<RegionSelectionViewModel> PageFactory::CreateFeaturePage28() {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage28");
}

}  // namespace brevinkart
