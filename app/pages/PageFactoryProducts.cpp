#include "app/pages/PageFactory.h"

#include "toolkit/NotImplementedError.h"

// The product pages.

namespace brevinkart {

CreatedPage<FeatureViewModel05> PageFactory::CreateItemCarouselPage(const QStringList&, int) {
    throw toolkit::NotImplementedError("PageFactory::CreateItemCarouselPage");
}

CreatedPage<ProductSheetViewModel> PageFactory::CreateProductPage(qint64) {
    throw toolkit::NotImplementedError("PageFactory::CreateProductPage");
}

CreatedPage<ProductSheetViewModel> PageFactory::CreateProductDetailsPage(qint64) {
    throw toolkit::NotImplementedError("PageFactory::CreateProductDetailsPage");
}

}  // namespace brevinkart
