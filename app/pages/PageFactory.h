#pragma once

#include <functional>

#include "app/viewmodels/IPageFactory.h"

namespace brevinkart {

class ProductDetailsViewModel;

// The application's page factory: makes each page with its view model (the
// page takes its view model from the container) and answers both. Every
// operation makes a page that no container holds yet: the owner rule of
// IPageFactory applies.
//
// The operations are defined beside the pages they make (PageFactoryStores.cpp,
// PageFactoryProducts.cpp, ...). Which page a menu page kind opens, and what
// showing a new root page means, belong to the root page and the application:
// the application hands them in.
class PageFactory : public IPageFactory {
public:
    // Makes the page of a menu page kind (null for a kind without a page).
    using PageOfKindMaker = std::function<QCoro::Task<toolkit::ui::Page*>(int kind)>;
    // Makes a new root page the application's main page.
    using RootPageShower = std::function<void()>;

    PageFactory() = default;
    PageFactory(PageOfKindMaker pageOfKind, RootPageShower showRoot);

    void SetPageOfKindMaker(PageOfKindMaker maker) { pageOfKind_ = std::move(maker); }
    void SetRootPageShower(RootPageShower shower) { showRoot_ = std::move(shower); }

    CreatedPage<ProductSearchViewModel> CreateProductSearchPage(const SearchRequest& request) override;
    CreatedPage<CategoryViewModelA> CreateCategoryPage(int categoryId) override;
    CreatedPage<CategoryViewModelB> CreateFeaturePage36() override;
    CreatedPage<StoreDetailsViewModel> CreateStoreDetailsPage(int storeId) override;
    CreatedPage<RegionSelectionViewModel> CreateFeaturePage28() override;
    CreatedPage<FeaturePage10ViewModel> CreateFeaturePage10(qint64 productId) override;
    CreatedPage<FeatureViewModel05> CreateItemCarouselPage(const QStringList& images, int startIndex) override;
    CreatedPage<ProductListViewModel> CreateProductListPage(const std::optional<QString>& listName) override;
    // The product page by id, for every link of the app: the single scrolling
    // page (ProductDetailsPage).
    CreatedPage<ProductSheetViewModel> CreateProductPage(qint64 productId) override;
    // The tabbed product page. No link of the app opens it; it is complete for
    // whoever needs it.
    CreatedPage<ProductSheetViewModel> CreateProductTabbedPage(qint64 productId);

    CreatedPage<FeaturePage16ViewModel> CreateFeaturePage16() override;
    CreatedPage<FeaturePage20ViewModel> CreateFeaturePage20() override;
    CreatedPage<FeaturePage07ViewModel> CreateFeaturePage07() override;
    CreatedPage<FeaturePage18ViewModel> CreateFeaturePage18() override;
    CreatedPage<FeaturePage06ViewModel> CreateFeaturePage06() override;
    CreatedPage<FeaturePage19ViewModel> CreateFeaturePage19() override;
    CreatedPage<FeaturePage08ViewModel> CreateFeaturePage08() override;

    CreatedPage<FeaturePage34ViewModel> CreateFeaturePage34(const DataRecord06& item) override;
    CreatedPage<FeaturePage01ViewModel> CreateFeaturePage04() override;
    CreatedPage<FeaturePage01ViewModel> CreateFeaturePage01() override;
    CreatedPage<RegionSelectionViewModel> CreateRegionSelectionPage() override;
    CreatedPage<FeaturePage32ViewModel> CreateFeaturePage32() override;

    CreatedPage<MenuViewModel> CreateMenuPage() override;
    CreatedPage<StoreFinderViewModel> CreateStartPage() override;
    CreatedPage<StoreListViewModel> CreateStoreListPage() override;
    CreatedPage<FeatureViewModel01> CreateFeaturePage02() override;
    CreatedPage<FeaturePage21ViewModel> CreateFeaturePage21() override;
    CreatedPage<EmptyViewModel> CreateUpdateRequiredPage() override;

    QCoro::Task<toolkit::ui::Page*> CreatePageOfKindAsync(int kind) override;
    void ShowNewRootPage() override;
    void ReleasePage(toolkit::ui::Page* page) override;

private:
    PageOfKindMaker pageOfKind_;
    RootPageShower showRoot_;
};

// The answer for a page over its view model: the page, its view model typed,
// and the same view model as a QObject.
template <class VM, class P>
CreatedPage<VM> Created(P* page) {
    VM* viewModel = page->ViewModel();
    return CreatedPage<VM>{page, viewModel, viewModel};
}

}  // namespace brevinkart
