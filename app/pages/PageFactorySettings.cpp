#include "app/pages/PageFactory.h"

#include "toolkit/NotImplementedError.h"

// The region, settings and information pages.

namespace brevinkart {

CreatedPage<RegionSelectionViewModel> PageFactory::CreateRegionSelectionPage() {
    throw toolkit::NotImplementedError("PageFactory::CreateRegionSelectionPage");
}

}  // namespace brevinkart
