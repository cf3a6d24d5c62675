#include "app/pages/PageFactory.h"

#include "app/pages/ProductListPage.h"
#include "toolkit/NotImplementedError.h"

// The saved list, stored item and form pages.

namespace brevinkart {

CreatedPage<ProductListViewModel> PageFactory::CreateProductListPage(const std::optional<QString>& listName) {
    return Created<ProductListViewModel>(new ProductListPage(listName));
}

CreatedPage<FeaturePage34ViewModel> PageFactory::CreateFeaturePage34(const DataRecord06&) {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage34");
}

CreatedPage<FeaturePage01ViewModel> PageFactory::CreateFeaturePage04() {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage04");
}

CreatedPage<FeaturePage01ViewModel> PageFactory::CreateFeaturePage01() {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage01");
}

CreatedPage<FeaturePage32ViewModel> PageFactory::CreateFeaturePage32() {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage32");
}

}  // namespace brevinkart
