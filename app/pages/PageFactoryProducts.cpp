#include "app/pages/PageFactory.h"

#include "toolkit/NotImplementedError.h"

// The product pages.

namespace brevinkart {

CreatedPage<FeaturePage10ViewModel> PageFactory::CreateFeaturePage10(qint64) {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage10");
}

CreatedPage<FeatureViewModel05> PageFactory::CreateItemCarouselPage(const QStringList&, int) {
    throw toolkit::NotImplementedError("PageFactory::CreateItemCarouselPage");
}

CreatedPage<ProductSheetViewModel> PageFactory::CreateProductPage(qint64) {
    throw toolkit::NotImplementedError("PageFactory::CreateProductPage");
}

CreatedPage<ProductSheetViewModel> PageFactory::CreateProductDetailsPage(qint64) {
    throw toolkit::NotImplementedError("PageFactory::CreateProductDetailsPage");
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
