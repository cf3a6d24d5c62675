/*
 * Makes the store pages, one for a given store id and one without arguments.
 */
#include "app/pages/FeaturePage28.h"
#include "app/pages/PageFactory.h"
#include "app/pages/StoreDetailsPage.h"

// The store pages.

namespace brevinkart {

CreatedPage<StoreDetailsViewModel> PageFactory::CreateStoreDetailsPage(int storeId) {
    return Created<StoreDetailsViewModel>(new StoreDetailsPage(storeId));
}

// Shares its view model type with CreateRegionSelectionPage, over another page class.
CreatedPage<RegionSelectionViewModel> PageFactory::CreateFeaturePage28() {
    return Created<RegionSelectionViewModel>(new FeaturePage28());
}

}  // namespace brevinkart
