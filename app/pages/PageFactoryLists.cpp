#include "app/pages/PageFactory.h"

#include "toolkit/NotImplementedError.h"

// The saved list, stored item and form pages.

namespace brevinkart {

CreatedPage<ProductListViewModel> PageFactory::CreateProductListPage(const std::optional<QString>&) {
    throw toolkit::NotImplementedError("PageFactory::CreateProductListPage");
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
