#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "app/shell/CountedGroup.h"
#include "app/shell/TextAndNumber.h"
#include "app/viewmodels/BaseViewModel.h"
#include "core/entities/Product.h"
#include "core/entities/SearchRequest.h"
#include "core/entities/SearchResult.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace toolkit {
class IPermissionService;
class ObjectMapper;
}  // namespace toolkit

namespace brevinkart {

class CampaignBadgeSetting;
class CategoryService;
class CurrentListService;
class IApiServiceA;
class SettingsStore;

// The paged product search screen: the screen's SearchRequest, the products
// found so far (appended page by page, each prepared for display and given
// its running row index), the result-count text, the title, the facet lists
// and price range of the filter panel, and the commands for the next page,
// the filters, adding the selected product to the current saved list and
// scanning again.
//
// The page sets Request, runs LoadMoreCommand for every page it needs (after
// raising the request's PageIndex) and learns of each completed search from
// SearchCompleted. IsBusy is the one guard: a call while a search runs does
// nothing, not even empty the list for a new page 0.
//
// A failed search raises one Error carrying the failure; the products shown
// stay, and the next LoadMoreCommand asks for the same page again. A category
// tree that cannot be refreshed fails no search: the stored tree names the
// facets.
//
// Services come from the service resolver at construction; the scanner when
// a scan starts. UI thread.
class ProductSearchViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* products READ ProductsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* categoryFacetGroups READ CategoryFacetGroupsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* textFacetItems READ TextFacetItemsModel CONSTANT)
    Q_PROPERTY(QString title READ Title WRITE SetTitle NOTIFY TitleChanged)
    Q_PROPERTY(QString headerText READ HeaderText NOTIFY HeaderTextChanged)
    Q_PROPERTY(QString resultCountText READ ResultCountText NOTIFY ResultCountTextChanged)
    Q_PROPERTY(bool isEndReached READ IsEndReached WRITE SetIsEndReached NOTIFY IsEndReachedChanged)
    Q_PROPERTY(bool isPriceRangeSet READ IsPriceRangeSet WRITE SetIsPriceRangeSet NOTIFY IsPriceRangeSetChanged)
    Q_PROPERTY(bool isFilterValueSelected READ IsFilterValueSelected WRITE SetIsFilterValueSelected NOTIFY
                   IsFilterValueSelectedChanged)
    Q_PROPERTY(float minimumPrice READ MinimumPrice WRITE SetMinimumPrice NOTIFY MinimumPriceChanged)
    Q_PROPERTY(float maximumPrice READ MaximumPrice WRITE SetMaximumPrice NOTIFY MaximumPriceChanged)
    Q_PROPERTY(QObject* loadMoreCommand READ LoadMoreCommand CONSTANT)
    Q_PROPERTY(QObject* applyFiltersCommand READ ApplyFiltersCommand CONSTANT)
    Q_PROPERTY(QObject* addToListCommand READ AddToListCommand CONSTANT)
    Q_PROPERTY(QObject* rescanCommand READ RescanCommand CONSTANT)

public:
    // Wraps a free-text search's title on both sides.
    static inline const QString TitleDelimiter = QStringLiteral("\"");
    // Joins a category to the query, and each filter text after it; both are
    // clauses of the web service's query language.
    static inline const QString CategorySeparator = QStringLiteral(" @category=");
    static inline const QString FilterSeparator = QStringLiteral(" @brand=");
    // The keys of the two facets in a search result's facet table.
    static inline const QString CategoryFacetKey = QStringLiteral("Category");
    static inline const QString TextFacetKey = QStringLiteral("Brand");
    // Analytics: the action of a first page by search type (0 category, 1
    // scanned code, 2 free text, 3 filter), the suffix of a search without
    // hits, and the category of the timing hit.
    static QString SearchActionText(int searchType);
    static inline const QString NoHitsSuffix = QStringLiteral("_no_hits");
    static inline const QString TimingCategoryText = QStringLiteral("product_search");

    explicit ProductSearchViewModel(QObject* parent = nullptr);
    ~ProductSearchViewModel() override;

    // Prepares one product of a reply for display: image paths behind the
    // image base, the first image as ImageSource, the first active price as
    // Price, the first price of type 3, 7, 12 or 14 as OrdinaryPrice (none
    // when it costs the same as Price), IsOffer for an ordinary price of type
    // 12 or 14 and IsCampaign with it when `campaignBadges` is on.
    static void PrepareProduct(Product& product, bool campaignBadges);

    toolkit::ObservableCollection<std::shared_ptr<Product>>& Products() { return products_; }
    const toolkit::ObservableCollection<std::shared_ptr<Product>>& Products() const { return products_; }
    QAbstractItemModel* ProductsModel() const { return productsModel_; }
    const toolkit::ObservableCollection<CountedGroup>& CategoryFacetGroups() const { return categoryFacetGroups_; }
    QAbstractItemModel* CategoryFacetGroupsModel() const { return categoryFacetGroupsModel_; }
    const toolkit::ObservableCollection<TextAndNumber>& TextFacetItems() const { return textFacetItems_; }
    QAbstractItemModel* TextFacetItemsModel() const { return textFacetItemsModel_; }

    // The screen's request; searches change its StoreId and the filters
    // rebuild it, so it is shared with whoever set it.
    const std::shared_ptr<SearchRequest>& Request() const { return request_; }
    // Stores the request; unless it is a scanned code's search (type 1) the
    // title becomes its Title, or its Query when it has none.
    void SetRequest(std::shared_ptr<SearchRequest> request);
    void SetRequest(const SearchRequest& request) { SetRequest(std::make_shared<SearchRequest>(request)); }

    // The filter choice ApplyFiltersCommand uses instead of its parameter.
    const std::shared_ptr<SearchRequest>& FilterRequest() const { return filterRequest_; }
    void SetFilterRequest(std::shared_ptr<SearchRequest> request) { filterRequest_ = std::move(request); }

    // The product AddToListCommand adds.
    const std::shared_ptr<Product>& SelectedProduct() const { return selectedProduct_; }
    void SetSelectedProduct(std::shared_ptr<Product> product) { selectedProduct_ = std::move(product); }

    // Called when the camera may not be used; the page shows its alert.
    std::function<void()> CameraPermissionDeniedAction;

    QString Title() const { return title_; }
    // A free-text search's (type 2) title is wrapped in TitleDelimiter. Sets
    // HeaderText to the same text; both notify on every call.
    void SetTitle(const QString& value);
    QString HeaderText() const { return headerText_; }
    QString ResultCountText() const { return resultCountText_; }
    bool IsEndReached() const { return isEndReached_; }
    void SetIsEndReached(bool value);
    bool IsPriceRangeSet() const { return isPriceRangeSet_; }
    void SetIsPriceRangeSet(bool value);
    // Whether the last filter application added at least one filter text;
    // the page sets it when the user picks or drops a filter value.
    bool IsFilterValueSelected() const { return filtersActive_; }
    void SetIsFilterValueSelected(bool value);
    float MinimumPrice() const { return minimumPrice_; }
    void SetMinimumPrice(float value);
    float MaximumPrice() const { return maximumPrice_; }
    void SetMaximumPrice(float value);

    // Made on first read, then reused.
    toolkit::Command* LoadMoreCommand();
    toolkit::Command* ApplyFiltersCommand();
    toolkit::Command* AddToListCommand();
    toolkit::Command* RescanCommand();

    // Loads the request's page (PageIndex) and appends its products; page 0
    // starts a new search. Does nothing while a search runs, nor after the
    // end was reached (a page 0 starts again). A failure of the search itself
    // is raised as Error; a failure reading the stored store propagates.
    QCoro::Task<void> SearchAsync(std::shared_ptr<SearchRequest> request);
    // Rebuilds Request from the base query and the filter choice and searches
    // from page 0. Chosen while a search runs, it waits for that search to
    // end (the last choice made meanwhile wins).
    QCoro::Task<void> ApplyFiltersAsync(std::shared_ptr<SearchRequest> filter);
    // Adds SelectedProduct to the current saved list and reports it.
    QCoro::Task<void> AddToListAsync();
    // A scanned code's search asks for the camera and scans again before it
    // goes back; any other search only goes back.
    QCoro::Task<void> RescanOrCloseAsync();

Q_SIGNALS:
    void TitleChanged();
    void HeaderTextChanged();
    void ResultCountTextChanged();
    void IsEndReachedChanged();
    void IsPriceRangeSetChanged();
    void IsFilterValueSelectedChanged();
    void MinimumPriceChanged();
    void MaximumPriceChanged();
    // After every search that ran to its end.
    void SearchCompleted(QObject* sender);

private:
    static std::shared_ptr<SearchRequest> RequestFrom(const QVariant& parameter);
    void ResetForFirstPage();
    void ReportSearch(const SearchRequest& request, const SearchResult& result, qint64 milliseconds);
    QCoro::Task<void> AppendPageAsync(const SearchRequest& request, const SearchResult& result);
    void UpdateFacets(const QJsonValue& facets);
    void StartScan();

    toolkit::Command* addToListCommand_ = nullptr;
    toolkit::Command* rescanCommand_ = nullptr;
    std::shared_ptr<IApiServiceA> webService_;
    std::shared_ptr<SettingsStore> settings_;
    std::shared_ptr<CategoryService> categories_;
    std::shared_ptr<toolkit::ObjectMapper> mapper_;
    std::shared_ptr<toolkit::IPermissionService> permissions_;
    toolkit::ObservableCollection<std::shared_ptr<Product>> products_;
    toolkit::Command* loadMoreCommand_ = nullptr;
    toolkit::Command* applyFiltersCommand_ = nullptr;
    std::shared_ptr<Product> selectedProduct_;
    std::shared_ptr<SearchRequest> filterRequest_;
    // The last filter choice made while a search ran; applied when it ends.
    std::shared_ptr<SearchRequest> pendingFilter_;
    QString baseQuery_ = QStringLiteral("");
    std::shared_ptr<SearchRequest> request_;
    QString title_;
    QString headerText_;
    QString resultCountText_;
    std::shared_ptr<CurrentListService> currentList_;
    toolkit::ObservableCollection<CountedGroup> categoryFacetGroups_;
    toolkit::ObservableCollection<TextAndNumber> textFacetItems_;
    bool filtersActive_ = false;
    bool isEndReached_ = false;
    int rowCounter_ = 0;
    int baseSearchType_ = 0;
    float minimumPrice_ = 0;
    float maximumPrice_ = 0;
    bool isPriceRangeSet_ = false;
    bool campaignBadgesEnabled_ = false;
    toolkit::ListModelAdapter* productsModel_ = nullptr;
    toolkit::ListModelAdapter* categoryFacetGroupsModel_ = nullptr;
    toolkit::ListModelAdapter* textFacetItemsModel_ = nullptr;
};

}  // namespace brevinkart
