/*
 * Makes the search and category pages; the category id goes in through the constructor, the search
 * request through the view model.
 */
#include "app/pages/CategoryPage.h"
#include "app/pages/FeaturePage36.h"
#include "app/pages/PageFactory.h"
#include "app/pages/ProductSearchPage.h"

// The search and category pages.

namespace brevinkart {

CreatedPage<ProductSearchViewModel> PageFactory::CreateProductSearchPage(const SearchRequest& request) {
    auto* page = new ProductSearchPage();
    // The request is set before the page is handed out, so the caller never receives a search page
    // without it.
    page->ViewModel()->SetRequest(request);
    return Created<ProductSearchViewModel>(page);
}

CreatedPage<CategoryViewModelA> PageFactory::CreateCategoryPage(int categoryId) {
    return Created<CategoryViewModelA>(new CategoryPage(categoryId));
}

CreatedPage<CategoryViewModelB> PageFactory::CreateFeaturePage36() {
    return Created<CategoryViewModelB>(new FeaturePage36());
}

}  // namespace brevinkart
