#include "app/pages/ItemCarouselPage.h"
#include "app/pages/PageFactory.h"
#include "app/pages/ProductDetailsPage.h"
#include "app/pages/ProductTabbedPage.h"

// The product pages.

namespace brevinkart {

CreatedPage<FeatureViewModel05> PageFactory::CreateItemCarouselPage(const QStringList& images, int startIndex) {
    return Created<FeatureViewModel05>(new ItemCarouselPage(images, startIndex));
}

CreatedPage<ProductSheetViewModel> PageFactory::CreateProductPage(qint64 productId) {
    // The page's own view model is the product details one; the answer is its loader.
    auto* page = new ProductDetailsPage(productId);
    return CreatedPage<ProductSheetViewModel>{page, page->Loader(), page->Loader()};
}

CreatedPage<ProductSheetViewModel> PageFactory::CreateProductTabbedPage(qint64 productId) {
    return Created<ProductSheetViewModel>(new ProductTabbedPage(productId));
}

}  // namespace brevinkart
