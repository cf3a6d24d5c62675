/*
 * Runs the product search page: it starts the first search, pages through the results, opens
 * products and applies filters through the view model. Scrolling and taps come in from the list,
 * filter choices from the slide-in panel, and the end of a search through a queued
 * SearchCompleted. OnSearchCompleted then opens a single hit, shows a no-results message, or takes
 * up the paging row and the tap that were held while the view model was busy. Coroutines and
 * stored callbacks hold the page by QPointer, since it can be destroyed before they continue.
 */
#include "app/pages/ProductSearchPage.h"

#include <QPointer>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "app/controls/ListItemEventArgs.h"
#include "app/controls/ProductFilterModel.h"
#include "app/controls/ProductListModel.h"
#include "app/controls/ProductListView.h"
#include "app/controls/RangeSliderView.h"
#include "app/shell/CountedGroup.h"
#include "app/shell/IconFiles.h"
#include "app/shell/StringResources.h"
#include "app/shell/TextAndNumber.h"
#include "app/shell/ThemeColors.h"
#include "app/shell/ui/PageRoutines.h"
#include "app/viewmodels/FailureText.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/data/Command.h"
#include "toolkit/device/IToastNotifier.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/SlideInPanel.h"
#include "toolkit/ui/ToolbarItem.h"
#include "toolkit/ui/UiEngine.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

using controls::ProductListModel;
using controls::ProductListView;
using controls::RangeSliderView;

QColor ProductSearchPage::NoResultsTextColor() { return ThemeColors::ThemeColor09; }
QColor ProductSearchPage::NoResultsQueryColor() { return ThemeColors::ThemeColor01; }
QColor ProductSearchPage::PanelBackdropColor() { return ThemeColors::ThemeColor25; }

// BuildViewTree fills the item pointers by their QML names, so root_, productList_ and the labels
// may be used only after it. The list, the panel and the view model are wired up after that.
ProductSearchPage::ProductSearchPage(QQuickItem* parent) : ProductSearchPageBase(parent) {
    ProductSearchViewModel* viewModel = ViewModel();
    root_ = toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("ProductSearchPage.qml")),
        {toolkit::ui::Named(QStringLiteral("NoResultsPanel"), noResultsPanel_),
         toolkit::ui::Named(QStringLiteral("NoResultsTitleLabel"), noResultsTitleLabel_),
         toolkit::ui::Named(QStringLiteral("NoResultsMessageLabel"), noResultsMessageLabel_),
         toolkit::ui::Named(QStringLiteral("NoResultsHintLabel"), noResultsHintLabel_),
         toolkit::ui::Named(QStringLiteral("ContentGrid"), contentGrid_),
         toolkit::ui::Named(QStringLiteral("TitleLabel"), titleLabel_),
         toolkit::ui::Named(QStringLiteral("BusyIndicator"), busyIndicator_),
         toolkit::ui::Named(QStringLiteral("ProductList"), productList_),
         toolkit::ui::Named(QStringLiteral("ResultBarLabel"), resultBarLabel_)});
    // The signal is declared in the QML root and has no C++ member to point at, hence the
    // string-based connect. Both names must match exactly, as a mismatch shows only at run time.
    connect(root_, SIGNAL(rescanRequested()), this, SLOT(rescanRequested()));
    root_->setProperty("noResultsImage", IconFiles::Url(IconFiles::NoResultsImage));

    // The filter panel: what the search found to filter by, sliding over the
    // page from the right with the page dimmed behind it.
    filterModel_ = new controls::ProductFilterModel(this);
    // The model gets its view model before the panel is created, so the panel's bindings find it
    // filled when they are first evaluated.
    filterModel_->SetViewModel(viewModel);
    QQuickItem* panel = toolkit::ui::CreateItem(
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Controls"), QStringLiteral("ProductFilterView.qml")),
        this, {{QStringLiteral("filter"), QVariant::fromValue(filterModel_)}});
    filterView_ = qobject_cast<toolkit::ui::SlideInPanel*>(panel);
    // The cast gives null for an item of another type; that item is deleted before the throw so
    // that it is not left behind.
    if (!filterView_) {
        delete panel;
        throw std::logic_error("ProductSearchPage: the filter view is no slide-in panel");
    }
    filterView_->SetOverlayColor(PanelBackdropColor());
    connect(filterModel_, &controls::ProductFilterModel::filterItemTapped, this,
            [this](const QVariant& entry) { OnFilterItemSelected(entry); });
    SetPanel(filterView_);
    BackdropTappedAction = [this] { HidePanel(); };

    SetBackButtonTitle(EmptyBackButtonTitle());
    productList_->setVisible(true);

    auto* toggle = new toolkit::Command([this] { TogglePanel(); }, this);
    filterToolbarItem_ = new toolkit::ui::ToolbarItem(StringResources::ProductFilterTitle(),
                                                      IconFiles::Url(IconFiles::FilterIcon).toString(), toggle, this);
    AddToolbarItem(filterToolbarItem_);

    productList_->SetItems(viewModel->ProductsModel());
    connect(productList_, &ProductListView::ItemAppearing, this,
            [this](QObject*, const controls::ItemAppearingEventArgs& args) { LoadMoreOnItemAppearing(args.Item); });
    connect(productList_, &ProductListView::ItemSelected, this,
            [this](QObject*, const controls::ItemSelectedEventArgs& args) { OnProductSelected(args.Item); });
    connect(productList_, &ProductListView::ItemActionRequested, this,
            [this](QObject*, const controls::ItemActionEventArgs& args) {
                toolkit::FireAndForget(OnProductActionAsync(args.Item));
            });

    // Queued: the view model raises it while its search still holds the busy
    // flag, and a product opened from here must find it cleared.
    connect(
        viewModel, &ProductSearchViewModel::SearchCompleted, this, [this] { OnSearchCompleted(); },
        Qt::QueuedConnection);
    // Set once by hand because TitleChanged tells only of later changes.
    SetTitle(viewModel->Title());
    connect(viewModel, &ProductSearchViewModel::TitleChanged, this, [this] { SetTitle(ViewModel()->Title()); });

    // The view model keeps this callback, so it holds a guarded pointer instead of the bare page;
    // the destructor clears the callback as well.
    QPointer<ProductSearchPage> self(this);
    viewModel->CameraPermissionDeniedAction = [self] {
        if (self) toolkit::FireAndForget(self->ShowPermissionAlertAsync());
    };
}

ProductSearchPage::~ProductSearchPage() {
    if (ProductSearchViewModel* viewModel = ViewModel()) viewModel->CameraPermissionDeniedAction = nullptr;
    // The panel goes before the filter model its bindings read.
    if (filterView_) {
        // Taken off the page before it is deleted, so the page is not left holding a destroyed
        // panel.
        SetPanel(nullptr);
        delete filterView_;
        filterView_ = nullptr;
    }
}

// Only types 1 and 2 lead to an outcome. One hit opens the product for both; no hits give
// CodeMessage for type 1 and QueryMessage for type 2; 12 hits give Nothing. Type 3, which a tapped
// filter sets, gives Nothing for any count, so a filter that leaves one product does not open it.
ProductSearchPage::SearchOutcome ProductSearchPage::OutcomeOf(qsizetype count, int searchType) {
    const bool startedByCustomer = searchType == 1 || searchType == 2;
    if (!startedByCustomer) return SearchOutcome::Nothing;
    if (count == 1) return SearchOutcome::OpenProduct;
    if (count == 0) return searchType == 1 ? SearchOutcome::CodeMessage : SearchOutcome::QueryMessage;
    return SearchOutcome::Nothing;
}

// Type 1 ignores the query and makes a single run. Otherwise there are three runs, with the
// separators placed in the outer two so that the highlight colour covers the query alone.
QList<ProductSearchPage::TextRun> ProductSearchPage::NoResultsRuns(int searchType, const QString& query) {
    if (searchType == 1) return {{StringResources::NoResultsCodeText(), NoResultsTextColor()}};
    return {{StringResources::NoResultsQueryPrefix() + NoResultsSeparator, NoResultsTextColor()},
            {query, NoResultsQueryColor()},
            {NoResultsSeparator + StringResources::NoResultsQuerySuffix(), NoResultsTextColor()}};
}

// Each run's text is escaped, so a query such as a<b is shown as typed instead of being read as
// markup. The two-argument arg() replaces both places in one pass, so a query containing %1 is
// left as it is. HexRgb writes the colour without its alpha.
QString ProductSearchPage::StyledText(const QList<TextRun>& runs) {
    QString text;
    for (const TextRun& run : runs) {
        text += QStringLiteral("<font color=\"%1\">%2</font>")
                    .arg(run.Color.name(QColor::HexRgb), run.Text.toHtmlEscaped());
    }
    return text;
}

// Rounds to a whole number, halves away from zero, and then takes off 5: 12.4 gives 7, 12.5 gives
// 8 and 2 gives -3.
double ProductSearchPage::LowerPriceLimit(float lowerValue) {
    return std::round(static_cast<double>(lowerValue)) - 5.0;
}

void ProductSearchPage::OnAppearing() {
    ProductSearchPageBase::OnAppearing();
    // Connected only if no connection is held, so two appearances without a disappearance between
    // them do not make one drag count twice.
    if (!priceRangeConnection_) {
        priceRangeConnection_ =
            connect(filterModel_, &controls::ProductFilterModel::priceSliderChanged, this,
                    [this](RangeSliderView* slider, const QString& name) { OnPriceRangeChanged(slider, name); });
    }
    // IsLoaded turns true only once the first search has returned; until then firstSearchStarted_
    // is what keeps a second appearance from searching again.
    if (!ViewModel()->IsLoaded()) {
        if (!firstSearchStarted_) toolkit::FireAndForget(FirstSearchAsync());
    } else if (!ViewModel()->Products().IsEmpty()) {
        // Brings back the list that OnSearchCompleted hides before it opens a single hit, for the
        // customer who returns from that product.
        productList_->setVisible(true);
    }
}

QCoro::Task<void> ProductSearchPage::FirstSearchAsync() {
    QPointer<ProductSearchPage> self(this);
    // An appearance while it runs starts no second one.
    firstSearchStarted_ = true;
    auto search = ViewModel()->SearchAsync(ViewModel()->Request());
    co_await std::move(search);
    // The page may have gone during the search, and root_ and the view model are reached through
    // it.
    if (!self) co_return;
    root_->setProperty("firstSearchDone", true);
    ViewModel()->SetIsLoaded(true);
}

void ProductSearchPage::OnDisappearing() {
    ProductSearchPageBase::OnDisappearing();
    // A tap is kept for the page it was made on while that page is shown.
    productTappedWhileBusy_.reset();
    // Price changes are listened to only between appearing and disappearing; with the handle
    // emptied, the next OnAppearing connects again.
    disconnect(priceRangeConnection_);
    priceRangeConnection_ = {};
}

// An open filter panel uses up the back press: true is returned and the page stays. With the panel
// closed the base decides.
bool ProductSearchPage::OnBackButtonPressed() {
    if (filterView_ && filterView_->IsOpen()) {
        HidePanel();
        return true;
    }
    return ProductSearchPageBase::OnBackButtonPressed();
}

void ProductSearchPage::TogglePanel() {
    if (filterView_ && filterView_->IsOpen())
        HidePanel();
    else
        ShowPanel();
}

QCoro::Task<void> ProductSearchPage::TrackPageView(QMap<QString, QString> properties) {
    const auto& request = ViewModel()->Request();
    // Without a request the query is tracked as an empty string. A value the caller already put
    // under this key is replaced.
    properties.insert(SearchQueryKey, request ? request->Query : QString());
    return ProductSearchPageBase::TrackPageView(std::move(properties));
}

// Rows announce themselves as they scroll into view, and at most the one row picked by IsPagingRow
// leads to a load. Once the end is reached the row is not even examined; before that, a row
// without a product is a programming error and throws.
void ProductSearchPage::LoadMoreOnItemAppearing(const QVariant& item) {
    ProductSearchViewModel* viewModel = ViewModel();
    if (viewModel->IsEndReached()) return;
    const Product* product = ProductListModel::ProductOf(item);
    if (!product) throw std::invalid_argument("ProductSearchPage: an appearing row holds no product");
    if (!IsPagingRow(product->RowIndex)) return;
    // A row is announced once, when its cell is made: rows drawn while the
    // search finishes its page (the category tree may still be loading) are
    // looked at again when it has ended.
    if (viewModel->IsBusy()) {
        // OnSearchCompleted takes this up and checks it against the row count of that moment, so a
        // row that is no longer the paging row asks for nothing.
        pagingRowWhileBusy_ = product->RowIndex;
        return;
    }
    AskForNextPage();
}

// Equality, not "at or beyond", lets a single row ask for each count. With PageSize 20 and
// LoadMoreThreshold 5, row 35 asks at 40 products, and row 55 once there are 60. With 12 products,
// less than one page, no row asks. A missing request or a page size of zero or less turns paging
// off.
bool ProductSearchPage::IsPagingRow(int rowIndex) const {
    ProductSearchViewModel* viewModel = ViewModel();
    const std::shared_ptr<SearchRequest>& request = viewModel->Request();
    if (!request || request->PageSize <= 0) return false;
    const qsizetype count = viewModel->Products().Count();
    return rowIndex == count - request->LoadMoreThreshold && count >= request->PageSize;
}

// Works out the page index from what has arrived instead of counting up. With PageSize 20, 40
// products give index 2, the third page counted from 0. With no products it is 0, so the retry
// after a failed first search asks for the first page. The request is changed in place, and the
// view model shares the same object.
void ProductSearchPage::AskForNextPage() {
    ProductSearchViewModel* viewModel = ViewModel();
    const std::shared_ptr<SearchRequest>& request = viewModel->Request();
    if (request && request->PageSize > 0) {
        // The page after those that arrived (pages are full up to the last):
        // a page whose load failed is asked for again, never skipped, and one
        // that arrived meanwhile is not asked for twice.
        request->PageIndex = static_cast<int>(viewModel->Products().Count() / request->PageSize);
    }
    viewModel->LoadMoreCommand()->Execute(QVariant::fromValue(request));
}

// Unlike LoadMoreOnItemAppearing, a row without a product is passed over silently here.
void ProductSearchPage::OnProductSelected(const QVariant& item) {
    // A second tap while the first one's page is pushed opens nothing more.
    if (!item.isValid() || openingProduct_) return;
    const Product* product = ProductListModel::ProductOf(item);
    if (!product) return;
    // The rows are drawn while the search still finishes its page (the
    // category tree may be loading) or loads the next one: the tap waits for
    // the search's end instead of being lost.
    if (ViewModel()->IsBusy()) {
        // Only the id is kept, because the search under way may replace the rows. A later tap
        // takes the place of an earlier one, and OnSearchCompleted opens the product only if it is
        // still listed.
        productTappedWhileBusy_ = product->Id;
        return;
    }
    toolkit::FireAndForget(OpenProductAsync(product->Id));
}

// Tests the flag itself because OnSearchCompleted comes here without passing through
// OnProductSelected. The flag stays set across the whole navigation, so one product page at a time
// is being opened.
QCoro::Task<void> ProductSearchPage::OpenProductAsync(qint64 productId) {
    if (openingProduct_) co_return;
    QPointer<ProductSearchPage> self(this);
    openingProduct_ = true;
    std::exception_ptr failure;
    try {
        auto open = NavigateOnTapAsync(*this, *ViewModel(), *productList_, [productId]() -> toolkit::ui::Page* {
            return ServiceResolver::Resolve<IPageFactory>()->CreateProductPage(productId).Page;
        });
        co_await std::move(open);
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the rethrow; otherwise one failed opening would make the page ignore all
    // later taps.
    if (self) openingProduct_ = false;
    if (failure) std::rethrow_exception(failure);
}

// Looks through the products held now and skips null entries. A tap held during a filter search is
// therefore dropped when the new results no longer contain its product.
bool ProductSearchPage::ShowsProduct(qint64 productId) const {
    const auto& products = ViewModel()->Products();
    for (qsizetype i = 0; i < products.Count(); ++i) {
        if (products[i] && products[i]->Id == productId) return true;
    }
    return false;
}

// The item is taken by value because the list's event arguments may be gone while the coroutine
// still waits for the add.
QCoro::Task<void> ProductSearchPage::OnProductActionAsync(QVariant item) {
    const Product* product = ProductListModel::ProductOf(item);
    if (!product) co_return;
    // Copied out before the await, so the toast needs nothing from the row afterwards.
    const QString name = product->Name;
    QPointer<ProductSearchPage> self(this);
    // The command is executed without an argument, so the selected product has to be set first.
    // The view model gets its own copy, independent of the list's row.
    ViewModel()->SetSelectedProduct(std::make_shared<Product>(*product));
    std::exception_ptr failure;
    try {
        auto add = ViewModel()->AddToListCommand()->ExecuteAsync();
        co_await std::move(add);
    } catch (...) {
        failure = std::current_exception();
    }
    // With the page gone, neither the alert nor the toast is shown.
    if (!self) co_return;
    if (failure) {
        auto alert =
            DisplayAlert(StringResources::ErrorAlertTitle(), FailureText(failure), StringResources::OkButtonText());
        co_await std::move(alert);
        co_return;
    }
    const auto toasts = ServiceResolver::Resolve<toolkit::IToastNotifier>();
    auto toast = toasts->Notify(toolkit::ToastKind::Success, name, StringResources::ProductActionToastText(), 2.0);
    co_await std::move(toast);
}

void ProductSearchPage::OnSearchCompleted() {
    ProductSearchViewModel* viewModel = ViewModel();
    // Both held values are taken out and cleared before anything else, even ahead of the return
    // for a missing request. Each is thus acted on at most once, and only a tap that has to wait
    // for a further search is put back.
    const int pagingRow = std::exchange(pagingRowWhileBusy_, -1);
    const std::optional<qint64> tapped = std::exchange(productTappedWhileBusy_, std::nullopt);
    const std::shared_ptr<SearchRequest>& request = viewModel->Request();
    if (!request) return;
    const qsizetype count = viewModel->Products().Count();
    const SearchOutcome outcome = OutcomeOf(count, request->SearchType);
    // The row that asks for the next page came into view before this search
    // had ended: it asks now.
    if (outcome == SearchOutcome::Nothing && pagingRow >= 0 && !viewModel->IsBusy() && !viewModel->IsEndReached() &&
        IsPagingRow(pagingRow))
        AskForNextPage();
    // The row tapped before this search had ended opens now. When another
    // search has begun meanwhile (the next page asked for above, a filter
    // chosen during this one), the tap waits for that one's end: opening the
    // page now would hold the busy flag that the search needs.
    if (outcome == SearchOutcome::Nothing && tapped && ShowsProduct(*tapped)) {
        if (viewModel->IsBusy())
            productTappedWhileBusy_ = tapped;
        else
            toolkit::FireAndForget(OpenProductAsync(*tapped));
    }
    switch (outcome) {
        case SearchOutcome::OpenProduct:
            // The list with its one row is out of sight while the product opens; OnAppearing makes
            // it visible again.
            productList_->setVisible(false);
            // OpenProduct is chosen only for a count of exactly 1, so index 0 exists.
            toolkit::FireAndForget(OpenProductAsync(viewModel->Products()[0]->Id));
            break;
        case SearchOutcome::CodeMessage:
            noResultsMessageLabel_->setProperty("text", StyledText(NoResultsRuns(1, QString())));
            noResultsHintLabel_->setProperty("text", StringResources::NoResultsCodeHint());
            ShowNoResults();
            break;
        case SearchOutcome::QueryMessage: {
            // The texts around the query carry their own quotation marks.
            QString query = viewModel->Title();
            const QString& mark = ProductSearchViewModel::TitleDelimiter;
            // The length test keeps a title that is a single mark from matching as both start and
            // end. With a one-character mark, a marked title of 6 characters is cut by mid(1, 4)
            // to the 4 between the marks; a title without both marks is used whole.
            if (query.size() >= 2 * mark.size() && query.startsWith(mark) && query.endsWith(mark))
                query = query.mid(mark.size(), query.size() - 2 * mark.size());
            noResultsMessageLabel_->setProperty("text", StyledText(NoResultsRuns(2, query)));
            noResultsHintLabel_->setProperty("text", StringResources::NoResultsQueryHint());
            ShowNoResults();
            break;
        }
        case SearchOutcome::Nothing:
            break;
    }
}

// Swaps the content for the message panel and takes the filter button away, since there are no
// results to narrow. Both callers are outcomes of types 1 and 2, so a filter search that finds
// nothing does not by itself lead here.
void ProductSearchPage::ShowNoResults() {
    noResultsPanel_->setVisible(true);
    contentGrid_->setVisible(false);
    if (filterToolbarItem_) RemoveToolbarItem(filterToolbarItem_);
}

void ProductSearchPage::OnFilterItemSelected(const QVariant& item) {
    if (!item.isValid()) return;
    // OutcomeOf gives Nothing for type 3, which keeps the customer on the list, with the filter
    // button still there to undo the choice.
    filterRequest_->SearchType = 3;
    if (item.metaType() == QMetaType::fromType<CountedEntry>()) {
        // A CategoryId of 0 stands for no category: with 7 active, tapping 7 again gives 0 and
        // tapping 9 gives 9.
        const int id = item.value<CountedEntry>().Id;
        // The same group again switches it off.
        filterRequest_->CategoryId = filterRequest_->CategoryId == id ? 0 : id;
    } else if (item.metaType() == QMetaType::fromType<TextAndNumber>()) {
        const QString value = item.value<TextAndNumber>().Info1.toString();
        // One value at most: the active one again clears it, another replaces it.
        const qsizetype index = filterRequest_->Filters.indexOf(value);
        if (index >= 0) {
            filterRequest_->Filters.removeAt(index);
            // The view model's flag is changed together with Filters, so it is true exactly when
            // this code leaves a value in the list.
            ViewModel()->SetIsFilterValueSelected(false);
        } else {
            filterRequest_->Filters.clear();
            filterRequest_->Filters.append(value);
            ViewModel()->SetIsFilterValueSelected(true);
        }
    }
    ApplyFilters();
}

// Three tests come before a search: the property name, the busy flag and whether a value has
// moved. A change that arrives while the view model is busy is dropped, not held as a tap is.
void ProductSearchPage::OnPriceRangeChanged(RangeSliderView* slider, const QString& propertyName) {
    // Only values of a completed drag; those during a drag are ignored.
    if (propertyName != QLatin1String("LowerValue") && propertyName != QLatin1String("UpperValue")) return;
    if (ViewModel()->IsBusy() || !slider) return;
    // A slider can report under either name; if both values are those last applied, a second
    // report of the same drag starts no further search.
    if (lastLowerValue_ == slider->LowerValue() && lastUpperValue_ == slider->UpperValue()) return;
    // The lower end is widened while the upper is taken as it stands: a slider at 12.4 and 80 asks
    // for prices from 7 to 80.
    filterRequest_->MinPrice = LowerPriceLimit(slider->LowerValue());
    filterRequest_->MaxPrice = static_cast<double>(slider->UpperValue());
    // Remembered only for values that are really applied, so a range dropped while busy still
    // counts as new when it is reported again.
    lastLowerValue_ = slider->LowerValue();
    lastUpperValue_ = slider->UpperValue();
    ViewModel()->SetIsPriceRangeSet(true);
    ApplyFilters();
}

// filterRequest_ is kept from one choice to the next, so category, filter value and price range
// add up: a price drag after a category tap searches with both.
void ProductSearchPage::ApplyFilters() {
    ViewModel()->ApplyFiltersCommand()->Execute(QVariant::fromValue(filterRequest_));
}

void ProductSearchPage::rescanRequested() { ViewModel()->RescanCommand()->Execute(); }

QCoro::Task<void> ProductSearchPage::ShowPermissionAlertAsync() {
    auto alert = DisplayAlert(StringResources::PermissionAlertTitle(), StringResources::PermissionAlertMessage(),
                              StringResources::OkButtonText());
    co_await std::move(alert);
}

void ProductSearchPage::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    ProductSearchPageBase::OnViewModelError(sender, args);
    // The retry alert answers the tap made during the failed search.
    productTappedWhileBusy_.reset();
    QPointer<ProductSearchPage> self(this);
    // The alert's actions run later, so each checks that the page still exists. The first asks
    // again through AskForNextPage, whose index follows from the products that have arrived; that
    // serves a failed first search as well as a failed later page. The second goes back to the
    // previous page.
    PostRetryAlert(
        *this, args,
        [self]() -> QCoro::Task<void> {
            if (self) self->AskForNextPage();
            co_return;
        },
        [self]() -> QCoro::Task<void> {
            if (!self) co_return;
            auto back = self->Navigation().PopAsync(true);
            co_await std::move(back);
        });
}

}  // namespace brevinkart
