#include "app/pages/PageFactory.h"

#include "toolkit/NotImplementedError.h"

// The search and category pages.

namespace brevinkart {

CreatedPage<ProductSearchViewModel> PageFactory::CreateProductSearchPage(const SearchRequest&) {
    throw toolkit::NotImplementedError("PageFactory::CreateProductSearchPage");
}

CreatedPage<CategoryViewModelA> PageFactory::CreateCategoryPage(int) {
    throw toolkit::NotImplementedError("PageFactory::CreateCategoryPage");
}

CreatedPage<CategoryViewModelB> PageFactory::CreateFeaturePage36() {
    throw toolkit::NotImplementedError("PageFactory::CreateFeaturePage36");
}

}  // namespace brevinkart
