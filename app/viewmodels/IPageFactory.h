#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace toolkit::ui {
class Page;  // a handle only: view models never see a page's type
}

namespace brevinkart {

struct DataRecord06;
struct SearchRequest;

class CategoryViewModelA;
class CategoryViewModelB;
class EmptyViewModel;
class FeaturePage01ViewModel;
class FeaturePage06ViewModel;
class FeaturePage07ViewModel;
class FeaturePage08ViewModel;
class FeaturePage10ViewModel;
class FeaturePage16ViewModel;
class FeaturePage18ViewModel;
class FeaturePage19ViewModel;
class FeaturePage20ViewModel;
class FeaturePage21ViewModel;
class FeaturePage32ViewModel;
class FeaturePage34ViewModel;
class FeatureViewModel01;
class FeatureViewModel05;
class MenuViewModel;
class ProductListViewModel;
class ProductSheetViewModel;
class ProductSearchViewModel;
class RegionSelectionViewModel;
class StoreDetailsViewModel;
class StoreFinderViewModel;
class StoreListViewModel;

// A page just made, and the view model it made with it (the page owns that
// view model: it lives exactly as long as the page).
template <class VM>
struct CreatedPage {
    toolkit::ui::Page* Page = nullptr;
    VM* ViewModel = nullptr;
    // The same view model as a QObject, for a caller that connects to its signals where its
    // type is only declared.
    QObject* ViewModelObject = nullptr;
};

// How view models make the pages they open, without seeing a page type. One
// operation per page, with that page's constructor arguments; each answers the
// new page as a handle and its view model, typed, so the caller can hand the
// view model its data before pushing the page.
//
// Owner of a created page: the caller, until it hands the page to PushAsync or
// PushModalAsync of its navigation (INavigationWrapper), which takes it
// whatever the outcome: a push that fails releases a page no container holds.
// A page the caller decides not to push goes back through ReleasePage. A page
// is never deleted with `delete` by a view model (the type is not known there).
//
// Called on the UI thread.
class IPageFactory {
public:
    virtual ~IPageFactory() = default;

    // The product search page; `request` is handed to its view model before
    // the page is answered.
    virtual CreatedPage<ProductSearchViewModel> CreateProductSearchPage(const SearchRequest& request) = 0;
    virtual CreatedPage<CategoryViewModelA> CreateCategoryPage(int categoryId) = 0;
    // The top-level category page.
    virtual CreatedPage<CategoryViewModelB> CreateFeaturePage36() = 0;
    virtual CreatedPage<StoreDetailsViewModel> CreateStoreDetailsPage(int storeId) = 0;
    // The region choice shown modally.
    virtual CreatedPage<RegionSelectionViewModel> CreateFeaturePage28() = 0;
    // The store list for one product; 0 means no product.
    virtual CreatedPage<FeaturePage10ViewModel> CreateFeaturePage10(qint64 productId) = 0;
    // The image gallery: its view model is made by the page itself, not by
    // the container. The caller titles the page through the view model's
    // Title, which the page shows.
    virtual CreatedPage<FeatureViewModel05> CreateItemCarouselPage(const QStringList& images, int startIndex) = 0;
    // The saved product list `listName`; without a name, the page for a new list.
    virtual CreatedPage<ProductListViewModel> CreateProductListPage(const std::optional<QString>& listName) = 0;
    // The page of one product, wherever a link opens it: the single scrolling
    // product page (pictures, description, category path, section links).
    virtual CreatedPage<ProductSheetViewModel> CreateProductPage(qint64 productId) = 0;

    // The product section pages; the caller hands the section's view model
    // its details before the push.
    virtual CreatedPage<FeaturePage16ViewModel> CreateFeaturePage16() = 0;
    virtual CreatedPage<FeaturePage20ViewModel> CreateFeaturePage20() = 0;
    virtual CreatedPage<FeaturePage07ViewModel> CreateFeaturePage07() = 0;
    virtual CreatedPage<FeaturePage18ViewModel> CreateFeaturePage18() = 0;
    virtual CreatedPage<FeaturePage06ViewModel> CreateFeaturePage06() = 0;
    virtual CreatedPage<FeaturePage19ViewModel> CreateFeaturePage19() = 0;
    virtual CreatedPage<FeaturePage08ViewModel> CreateFeaturePage08() = 0;

    // The page of one stored item.
    virtual CreatedPage<FeaturePage34ViewModel> CreateFeaturePage34(const DataRecord06& item) = 0;
    // The list of stored items.
    virtual CreatedPage<FeaturePage01ViewModel> CreateFeaturePage04() = 0;
    // The item registration form.
    virtual CreatedPage<FeaturePage01ViewModel> CreateFeaturePage01() = 0;
    virtual CreatedPage<RegionSelectionViewModel> CreateRegionSelectionPage() = 0;
    // The message form.
    virtual CreatedPage<FeaturePage32ViewModel> CreateFeaturePage32() = 0;

    // The pages of the root page: its menu, and the pages of the menu's page
    // kinds that take no argument.
    virtual CreatedPage<MenuViewModel> CreateMenuPage() = 0;
    // The start page, the root of the detail navigation.
    virtual CreatedPage<StoreFinderViewModel> CreateStartPage() = 0;
    // The store list with its map; page kind 1.
    virtual CreatedPage<StoreListViewModel> CreateStoreListPage() = 0;
    // The information page.
    virtual CreatedPage<FeatureViewModel01> CreateFeaturePage02() = 0;
    // The settings page.
    virtual CreatedPage<FeaturePage21ViewModel> CreateFeaturePage21() = 0;
    // The page that replaces the whole app when the installed version may no
    // longer be used.
    virtual CreatedPage<EmptyViewModel> CreateUpdateRequiredPage() = 0;

    // The page of a menu page kind (0 to 14), as the root page makes it; null
    // for a kind without a page.
    virtual QCoro::Task<toolkit::ui::Page*> CreatePageOfKindAsync(int kind) = 0;

    // Makes a new root page the application's main page: every page shown so
    // far goes, and navigation starts again from the page of kind 0.
    virtual void ShowNewRootPage() = 0;

    // Lets go of a created page that was never pushed (null: nothing).
    virtual void ReleasePage(toolkit::ui::Page* page) = 0;
};

}  // namespace brevinkart
