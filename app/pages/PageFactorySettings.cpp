#include "app/pages/PageFactory.h"
#include "app/pages/RegionSelectionPage.h"

// The region, settings and information pages.

namespace brevinkart {

CreatedPage<RegionSelectionViewModel> PageFactory::CreateRegionSelectionPage() {
    return Created<RegionSelectionViewModel>(new RegionSelectionPage());
}

}  // namespace brevinkart
