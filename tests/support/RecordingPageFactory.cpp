#include "tests/support/RecordingPageFactory.h"

#include <QVariant>

#include "core/entities/DataRecord06.h"
#include "core/entities/SearchRequest.h"
#include "toolkit/ui/ContentPage.h"

namespace testsupport {

using namespace brevinkart;

namespace {

// A content page that owns the view model it is bound to.
class StandInPage : public toolkit::ui::ContentPage {
public:
    // The binding context is a plain pointer, so the shared pointer kept in viewModel_ is what
    // holds the view model alive as long as the page. The body reads viewModel_ because the
    // parameter is empty after the move. A null view model gives a null context.
    StandInPage(const QString& title, std::shared_ptr<QObject> viewModel) : viewModel_(std::move(viewModel)) {
        SetTitle(title);
        SetBindingContext(viewModel_.get());
    }

    // What compares page types (the root page's "same page on top" rule) sees the page asked for.
    QString TypeName() const override { return Title(); }

private:
    std::shared_ptr<QObject> viewModel_;
};

}  // namespace

RecordingPageFactory::~RecordingPageFactory() { DeleteUnheldPages(); }

// Built anew on each call, so a list taken earlier does not grow with later requests.
QStringList RecordingPageFactory::Operations() const {
    QStringList operations;
    for (const auto& request : Requests) operations.append(request.Operation);
    return operations;
}

QList<toolkit::ui::Page*> RecordingPageFactory::Pages() const {
    QList<toolkit::ui::Page*> pages;
    // The weak pointer turns null once its page is deleted; such entries stay in pages_ and are
    // skipped here.
    for (const auto& page : pages_)
        if (page) pages.append(page);
    return pages;
}

void RecordingPageFactory::DeleteUnheldPages() {
    // The list is taken out before the first delete, and each pointer is tested in its turn, so a
    // page that went away along with an earlier one is not deleted twice.
    for (const auto& page : std::exchange(pages_, {}))
        if (page && !page->parent()) delete page.data();
}

// The name becomes both the title and the answer of TypeName. The page is returned without a
// parent, and pages_ does not own it.
toolkit::ui::Page* RecordingPageFactory::StandIn(const QString& pageName, std::shared_ptr<QObject> viewModel) {
    auto* page = new StandInPage(pageName, std::move(viewModel));
    pages_.append(page);
    return page;
}

CreatedPage<ProductSearchViewModel> RecordingPageFactory::CreateProductSearchPage(const SearchRequest& request) {
    return Answer<ProductSearchViewModel>("CreateProductSearchPage", "ProductSearchPage",
                                          {QVariant::fromValue(request)});
}

CreatedPage<CategoryViewModelA> RecordingPageFactory::CreateCategoryPage(int categoryId) {
    // The type given here must be exactly the one the creator was set with: a creator of
    // CategoryViewModelB under this name makes Answer throw std::logic_error, with the request
    // already recorded.
    return Answer<CategoryViewModelA>("CreateCategoryPage", "CategoryPage", {categoryId});
}

CreatedPage<CategoryViewModelB> RecordingPageFactory::CreateFeaturePage36() {
    return Answer<CategoryViewModelB>("CreateFeaturePage36", "FeaturePage36", {});
}

CreatedPage<StoreDetailsViewModel> RecordingPageFactory::CreateStoreDetailsPage(int storeId) {
    // The braces make a list of one value: store 12 is recorded as the single argument 12, not as
    // twelve empty entries.
    return Answer<StoreDetailsViewModel>("CreateStoreDetailsPage", "StoreDetailsPage", {storeId});
}

CreatedPage<RegionSelectionViewModel> RecordingPageFactory::CreateFeaturePage28() {
    return Answer<RegionSelectionViewModel>("CreateFeaturePage28", "FeaturePage28", {});
}

CreatedPage<FeaturePage10ViewModel> RecordingPageFactory::CreateFeaturePage10(qint64 productId) {
    return Answer<FeaturePage10ViewModel>("CreateFeaturePage10", "FeaturePage10", {productId});
}

CreatedPage<FeatureViewModel05> RecordingPageFactory::CreateItemCarouselPage(const QStringList& images,
                                                                             int startIndex) {
    // The images stay together as one argument: three images and start index 2 are recorded as two
    // entries, a string list and 2.
    return Answer<FeatureViewModel05>("CreateItemCarouselPage", "ItemCarouselPage", {images, startIndex});
}

CreatedPage<ProductListViewModel> RecordingPageFactory::CreateProductListPage(const std::optional<QString>& listName) {
    // No name is recorded as an invalid QVariant, while a name that is present but empty gives a
    // valid one, so isValid() tells the two apart.
    return Answer<ProductListViewModel>("CreateProductListPage", "ProductListPage",
                                        {listName ? QVariant(*listName) : QVariant()});
}

CreatedPage<ProductSheetViewModel> RecordingPageFactory::CreateProductPage(qint64 productId) {
    return Answer<ProductSheetViewModel>("CreateProductPage", "ProductDetailsPage", {productId});
}

CreatedPage<FeaturePage16ViewModel> RecordingPageFactory::CreateFeaturePage16() {
    return Answer<FeaturePage16ViewModel>("CreateFeaturePage16", "FeaturePage16", {});
}

CreatedPage<FeaturePage20ViewModel> RecordingPageFactory::CreateFeaturePage20() {
    return Answer<FeaturePage20ViewModel>("CreateFeaturePage20", "FeaturePage20", {});
}

CreatedPage<FeaturePage07ViewModel> RecordingPageFactory::CreateFeaturePage07() {
    return Answer<FeaturePage07ViewModel>("CreateFeaturePage07", "FeaturePage07", {});
}

CreatedPage<FeaturePage18ViewModel> RecordingPageFactory::CreateFeaturePage18() {
    return Answer<FeaturePage18ViewModel>("CreateFeaturePage18", "FeaturePage18", {});
}

CreatedPage<FeaturePage06ViewModel> RecordingPageFactory::CreateFeaturePage06() {
    return Answer<FeaturePage06ViewModel>("CreateFeaturePage06", "FeaturePage06", {});
}

CreatedPage<FeaturePage19ViewModel> RecordingPageFactory::CreateFeaturePage19() {
    return Answer<FeaturePage19ViewModel>("CreateFeaturePage19", "FeaturePage19", {});
}

CreatedPage<FeaturePage08ViewModel> RecordingPageFactory::CreateFeaturePage08() {
    return Answer<FeaturePage08ViewModel>("CreateFeaturePage08", "FeaturePage08", {});
}

CreatedPage<FeaturePage34ViewModel> RecordingPageFactory::CreateFeaturePage34(const DataRecord06& item) {
    // The QVariant holds a copy, so changes made to the item after the call do not reach the
    // record.
    return Answer<FeaturePage34ViewModel>("CreateFeaturePage34", "FeaturePage34", {QVariant::fromValue(item)});
}

// Shares its view-model type with CreateFeaturePage01, but creators are found by operation name,
// so each of the two needs its own.
CreatedPage<FeaturePage01ViewModel> RecordingPageFactory::CreateFeaturePage04() {
    return Answer<FeaturePage01ViewModel>("CreateFeaturePage04", "FeaturePage04", {});
}

CreatedPage<FeaturePage01ViewModel> RecordingPageFactory::CreateFeaturePage01() {
    return Answer<FeaturePage01ViewModel>("CreateFeaturePage01", "FeaturePage01", {});
}

CreatedPage<RegionSelectionViewModel> RecordingPageFactory::CreateRegionSelectionPage() {
    return Answer<RegionSelectionViewModel>("CreateRegionSelectionPage", "RegionSelectionPage", {});
}

CreatedPage<FeaturePage32ViewModel> RecordingPageFactory::CreateFeaturePage32() {
    return Answer<FeaturePage32ViewModel>("CreateFeaturePage32", "FeaturePage32", {});
}

CreatedPage<MenuViewModel> RecordingPageFactory::CreateMenuPage() {
    return Answer<MenuViewModel>("CreateMenuPage", "MenuPage", {});
}

CreatedPage<StoreFinderViewModel> RecordingPageFactory::CreateStartPage() {
    return Answer<StoreFinderViewModel>("CreateStartPage", "StartPage", {});
}

CreatedPage<StoreListViewModel> RecordingPageFactory::CreateStoreListPage() {
    return Answer<StoreListViewModel>("CreateStoreListPage", "StoreListPage", {});
}

CreatedPage<FeatureViewModel01> RecordingPageFactory::CreateFeaturePage02() {
    return Answer<FeatureViewModel01>("CreateFeaturePage02", "FeaturePage02", {});
}

CreatedPage<FeaturePage21ViewModel> RecordingPageFactory::CreateFeaturePage21() {
    return Answer<FeaturePage21ViewModel>("CreateFeaturePage21", "FeaturePage21", {});
}

CreatedPage<EmptyViewModel> RecordingPageFactory::CreateUpdateRequiredPage() {
    return Answer<EmptyViewModel>("CreateUpdateRequiredPage", "UpdateRequiredPage", {});
}

QCoro::Task<toolkit::ui::Page*> RecordingPageFactory::CreatePageOfKindAsync(int kind) {
    Requests.append({QStringLiteral("CreatePageOfKindAsync"), {kind}});
    co_return StandIn(QStringLiteral("PageOfKind%1").arg(kind), nullptr);
}

void RecordingPageFactory::ShowNewRootPage() { Requests.append({QStringLiteral("ShowNewRootPage"), {}}); }

void RecordingPageFactory::ReleasePage(toolkit::ui::Page* page) {
    // The title is read before the release, after which the page may be gone. A null page is
    // recorded with an empty string.
    Requests.append({QStringLiteral("ReleasePage"), {page ? page->Title() : QString()}});
    toolkit::ui::Page::Release(page);
}

}  // namespace testsupport
