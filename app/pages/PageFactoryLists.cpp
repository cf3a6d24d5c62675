/*
 * Makes each page with new and lets Created pair it with the view model the page already holds.
 * The pages get no QML parent here, so whoever receives the answer has to take them over or give
 * them back through ReleasePage.
 */
#include "app/pages/PageFactory.h"

#include "app/pages/FeaturePage01.h"
#include "app/pages/FeaturePage04.h"
#include "app/pages/FeaturePage32.h"
#include "app/pages/FeaturePage34.h"
#include "app/pages/ProductListPage.h"

// The saved list, stored item and form pages.

namespace brevinkart {

CreatedPage<ProductListViewModel> PageFactory::CreateProductListPage(const std::optional<QString>& listName) {
    return Created<ProductListViewModel>(new ProductListPage(listName));
}

CreatedPage<FeaturePage34ViewModel> PageFactory::CreateFeaturePage34(const DataRecord06& item) {
    return Created<FeaturePage34ViewModel>(new FeaturePage34(item));
}

// Answers the same view model type as CreateFeaturePage01, but over a different page class.
CreatedPage<FeaturePage01ViewModel> PageFactory::CreateFeaturePage04() {
    return Created<FeaturePage01ViewModel>(new FeaturePage04());
}

CreatedPage<FeaturePage01ViewModel> PageFactory::CreateFeaturePage01() {
    return Created<FeaturePage01ViewModel>(new FeaturePage01());
}

CreatedPage<FeaturePage32ViewModel> PageFactory::CreateFeaturePage32() {
    return Created<FeaturePage32ViewModel>(new FeaturePage32());
}

}  // namespace brevinkart
