#include "app/pages/PageFactory.h"

#include "app/pages/ItemCarouselPage.h"
#include "app/pages/ProductDetailsPage.h"
#include "app/pages/ProductTabbedPage.h"
#include "toolkit/NotImplementedError.h"

// The product pages.

namespace brevinkart {

CreatedPage<FeaturePage10ViewModel> PageFactory::CreateFeaturePage10(qint64) {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage10");
}

CreatedPage<FeatureViewModel05> PageFactory::CreateItemCarouselPage(const QStringList& images, int startIndex) {
    return Created<FeatureViewModel05>(new ItemCarouselPage(images, startIndex));
}

CreatedPage<ProductSheetViewModel> PageFactory::CreateProductPage(qint64 productId) {
    return Created<ProductSheetViewModel>(new ProductTabbedPage(productId));
}

CreatedPage<ProductSheetViewModel> PageFactory::CreateProductDetailsPage(qint64 productId) {
    // The page's own view model is the product details one; the answer is its loader.
    auto* page = new ProductDetailsPage(productId);
    return CreatedPage<ProductSheetViewModel>{page, page->Loader(), page->Loader()};
}

CreatedPage<FeaturePage16ViewModel> PageFactory::CreateFeaturePage16() {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage16");
}

CreatedPage<FeaturePage20ViewModel> PageFactory::CreateFeaturePage20() {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage20");
}

CreatedPage<FeaturePage07ViewModel> PageFactory::CreateFeaturePage07() {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage07");
}

CreatedPage<FeaturePage18ViewModel> PageFactory::CreateFeaturePage18() {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage18");
}

CreatedPage<FeaturePage06ViewModel> PageFactory::CreateFeaturePage06() {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage06");
}

CreatedPage<FeaturePage19ViewModel> PageFactory::CreateFeaturePage19() {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage19");
}

CreatedPage<FeaturePage08ViewModel> PageFactory::CreateFeaturePage08() {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage08");
}

}  // namespace brevinkart
