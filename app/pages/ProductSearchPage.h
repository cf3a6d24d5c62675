#pragma once

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "app/shell/ui/ExtendedViewModelPage.h"
#include "app/viewmodels/ProductSearchViewModel.h"
#include "core/entities/SearchRequest.h"

namespace toolkit::ui {
class SlideInPanel;
class ToolbarItem;
}  // namespace toolkit::ui

namespace brevinkart {

namespace controls {
class ProductFilterModel;
class ProductListView;
class RangeSliderView;
}  // namespace controls

// The product search page's base: the slide-in page base over
// ProductSearchViewModel. Adds nothing.
class ProductSearchPageBase : public ExtendedViewModelPage<ProductSearchViewModel> {
    Q_OBJECT

public:
    explicit ProductSearchPageBase(QQuickItem* parent = nullptr)
        : ExtendedViewModelPage<ProductSearchViewModel>(parent) {}
};

// The products that match one search request, loaded page by page while the
// customer scrolls, with a filter panel that slides in from the right over a
// dimmed page. The caller hands the request to the view model (SetRequest)
// and pushes the page; the first appearance runs the first search.
//
// The page decides when the next page of results is asked for (the row
// LoadMoreThreshold places before the end came into view, and at least one
// full page is shown), what a search of a scanned code or a typed text with
// one product (that product's page) or none (the no-results panel) leads to,
// and turns filter choices and the price slider into a new search from the
// first page. Failures of the view model show the retry alert: retry asks for
// the request's page again, dismiss goes back.
//
// UI thread.
class ProductSearchPage : public ProductSearchPageBase {
    Q_OBJECT

public:
    // What a completed search leads to on this page.
    enum class SearchOutcome { Nothing, OpenProduct, CodeMessage, QueryMessage };
    // One run of the no-results message: its text and its colour (every run
    // in the same font).
    struct TextRun {
        QString Text;
        QColor Color;
        friend bool operator==(const TextRun&, const TextRun&) = default;
    };

    // The page-view property: the request's query.
    static inline const QString SearchQueryKey = QStringLiteral("SearchQuery");
    // Between the no-results texts and the customer's query.
    static inline const QString NoResultsSeparator = QStringLiteral("");
    // The two colours of the no-results message: its texts and the query.
    static QColor NoResultsTextColor();
    static QColor NoResultsQueryColor();
    // The dimming laid over the page while the filter panel is open.
    static QColor PanelBackdropColor();

    explicit ProductSearchPage(QQuickItem* parent = nullptr);
    ~ProductSearchPage() override;

    // A search that found `count` products with search type `searchType`:
    // one product of a code (1) or text (2) search opens it, none shows the
    // code or the query message; anything else (category and filter
    // searches, more products) changes nothing.
    static SearchOutcome OutcomeOf(qsizetype count, int searchType);
    // The no-results message of a code search (type 1) or of a text search
    // (type 2) for `query`, as runs of text.
    static QList<TextRun> NoResultsRuns(int searchType, const QString& query);
    // The runs as the styled text of one label: each run's text is escaped,
    // so a query is shown as typed and never read as markup.
    static QString StyledText(const QList<TextRun>& runs);
    // The lower price limit for the slider's lower value: rounded to a whole
    // number (halves away from zero), minus 5. A limit below zero is sent as it is.
    static double LowerPriceLimit(float lowerValue);

    // The page's own filter choice, handed to the filter command.
    const std::shared_ptr<SearchRequest>& FilterRequest() const { return filterRequest_; }

    // Paging: `item` (a Product) came into view. The row that asks for the
    // next page, seen while a search runs, asks once that search has ended.
    void LoadMoreOnItemAppearing(const QVariant& item);
    // A product row was tapped: opens its product page. A row tapped while a
    // search runs (the rows are drawn before it has ended) is opened once the
    // search has ended, unless that search opened a product page itself, took
    // the row off the list or failed, or the page is no longer shown; of
    // several such taps the last counts. A tap while a product page is being
    // opened is ignored.
    void OnProductSelected(const QVariant& item);
    // A row's action button: adds the product to the current list; a toast
    // confirms it once the add has succeeded, an alert tells of a failure.
    QCoro::Task<void> OnProductActionAsync(QVariant item);
    // A filter entry was chosen in the panel (a category entry or a text value).
    void OnFilterItemSelected(const QVariant& item);
    // A property of the price slider changed (its C++ name).
    void OnPriceRangeChanged(controls::RangeSliderView* slider, const QString& propertyName);
    // Shows the no-results panel instead of the results and takes the filter
    // item off the toolbar.
    void ShowNoResults();
    // The filter toolbar item: opens a closed panel and closes an open one.
    void TogglePanel();
    // The view model's camera-permission callback.
    QCoro::Task<void> ShowPermissionAlertAsync();

    QCoro::Task<void> TrackPageView(QMap<QString, QString> properties) override;
    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;

    // The named elements of the view tree.
    QQuickItem* NoResultsPanel() const { return noResultsPanel_; }
    QQuickItem* NoResultsTitleLabel() const { return noResultsTitleLabel_; }
    QQuickItem* NoResultsMessageLabel() const { return noResultsMessageLabel_; }
    QQuickItem* NoResultsHintLabel() const { return noResultsHintLabel_; }
    QQuickItem* ContentGrid() const { return contentGrid_; }
    QQuickItem* TitleLabel() const { return titleLabel_; }
    QQuickItem* BusyIndicator() const { return busyIndicator_; }
    controls::ProductListView* ProductList() const { return productList_; }
    QQuickItem* ResultBarLabel() const { return resultBarLabel_; }

    controls::ProductFilterModel* FilterModel() const { return filterModel_; }
    toolkit::ui::SlideInPanel* FilterView() const { return filterView_; }
    toolkit::ui::ToolbarItem* FilterToolbarItem() const { return filterToolbarItem_; }

protected:
    void OnAppearing() override;
    void OnDisappearing() override;
    // Closes an open filter panel instead of leaving the page.
    bool OnBackButtonPressed() override;

private Q_SLOTS:
    // The no-results button.
    void rescanRequested();

private:
    QCoro::Task<void> FirstSearchAsync();
    // The view model's SearchCompleted, once its search has ended.
    void OnSearchCompleted();
    void ApplyFilters();
    // Runs the load command for the page after those that arrived.
    void AskForNextPage();
    // Whether the row at `rowIndex` is the one whose appearing asks for the next page.
    bool IsPagingRow(int rowIndex) const;
    // Opens the product page of `productId`, unless one is being opened.
    QCoro::Task<void> OpenProductAsync(qint64 productId);
    // Whether the list holds the product `productId`.
    bool ShowsProduct(qint64 productId) const;

    std::shared_ptr<SearchRequest> filterRequest_ = std::make_shared<SearchRequest>();
    float lastLowerValue_ = -1.0f;
    float lastUpperValue_ = -1.0f;
    bool firstSearchStarted_ = false;
    // The paging row that came into view while a search ran; -1 when none.
    int pagingRowWhileBusy_ = -1;
    // The product of the row tapped last while a search ran.
    std::optional<qint64> productTappedWhileBusy_;
    // A product page is being opened. The view model's IsBusy is held both by
    // its search and by the opening, and a tap is kept only in the first case.
    bool openingProduct_ = false;

    QQuickItem* root_ = nullptr;
    QQuickItem* noResultsPanel_ = nullptr;
    QQuickItem* noResultsTitleLabel_ = nullptr;
    QQuickItem* noResultsMessageLabel_ = nullptr;
    QQuickItem* noResultsHintLabel_ = nullptr;
    QQuickItem* contentGrid_ = nullptr;
    QQuickItem* titleLabel_ = nullptr;
    QQuickItem* busyIndicator_ = nullptr;
    controls::ProductListView* productList_ = nullptr;
    QQuickItem* resultBarLabel_ = nullptr;

    controls::ProductFilterModel* filterModel_ = nullptr;
    toolkit::ui::SlideInPanel* filterView_ = nullptr;
    toolkit::ui::ToolbarItem* filterToolbarItem_ = nullptr;
    QMetaObject::Connection priceRangeConnection_;
};

}  // namespace brevinkart
