/*
 * Runs a paged product search and turns its replies into rows, facets, a price range and texts for
 * the screen. LoadMoreCommand and ApplyFiltersCommand both lead to SearchAsync, which fills in the
 * stored store, asks the web service for one page and hands the reply to AppendPageAsync. Filters
 * first rewrite the shared request_ and go back to page 0; while a search runs they wait in
 * pendingFilter_, which SearchAsync picks up at its end. The coroutines can outlive the view
 * model, so a QPointer is tested after an await before members are used again.
 */
#include "app/viewmodels/ProductSearchViewModel.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <stdexcept>

#include "app/shell/AnalyticsService.h"
#include "app/shell/CampaignBadgeSetting.h"
#include "app/shell/CurrentListService.h"
#include "app/shell/LogService.h"
#include "app/shell/ScanService.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "core/entities/NumberValue.h"
#include "core/entities/PriceRules.h"
#include "core/services/ApiSettings.h"
#include "core/services/CategoryService.h"
#include "core/services/IApiServiceA.h"
#include "core/services/InvalidReplyException.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/device/IPermissionService.h"
#include "toolkit/mapping/ObjectMapper.h"
#include "toolkit/text/Format.h"

namespace brevinkart {

namespace {

Q_LOGGING_CATEGORY(lcProductSearch, "brevinkart.viewmodels.productsearch")

}  // namespace

// The result is an analytics action, not screen text. ReportSearch adds NoHitsSuffix when nothing
// was found, so type 2 is sent as "search_text" with hits and "search_text_no_hits" without.
QString ProductSearchViewModel::SearchActionText(int searchType) {
    switch (searchType) {
        case 0:
            return QStringLiteral("search_category");
        case 1:
            return QStringLiteral("search_scan");
        case 2:
            return QStringLiteral("search_text");
        case 3:
            return QStringLiteral("search_filter");
        default:
            return QStringLiteral("");
    }
}

// Only SettingsStore is taken with TryResolve, so settings_ may be null and SearchAsync tests it.
// The badge setting is read once; a later change reaches only view models made afterwards. The
// collections must stay declared before their adapters in the class, since members are initialised
// in declaration order.
ProductSearchViewModel::ProductSearchViewModel(QObject* parent)
    : BaseViewModel(parent),
      webService_(ServiceResolver::Resolve<IApiServiceA>()),
      settings_(ServiceResolver::TryResolve<SettingsStore>()),
      categories_(ServiceResolver::Resolve<CategoryService>()),
      mapper_(ServiceResolver::Resolve<toolkit::ObjectMapper>()),
      permissions_(ServiceResolver::Resolve<toolkit::IPermissionService>()),
      currentList_(ServiceResolver::Resolve<CurrentListService>()),
      campaignBadgesEnabled_(ServiceResolver::Resolve<CampaignBadgeSetting>()->IsSwitchRowAvailable()),
      productsModel_(new toolkit::ListModelAdapter(products_, this)),
      categoryFacetGroupsModel_(new toolkit::ListModelAdapter(categoryFacetGroups_, this)),
      textFacetItemsModel_(new toolkit::ListModelAdapter(textFacetItems_, this)) {}

// The adapters go first (they are children, deleted after the collections
// otherwise); they would stop listening anyway when a collection goes.
ProductSearchViewModel::~ProductSearchViewModel() {
    delete productsModel_;
    delete categoryFacetGroupsModel_;
    delete textFacetItemsModel_;
}

// Works in place and must run once per product: a second run would put the image base in front of
// paths that already carry it.
void ProductSearchViewModel::PrepareProduct(Product& product, bool campaignBadges) {
    const QString imageBase = ApiSettings::ImageBaseAddress();
    QStringList images;
    images.reserve(product.ImagePaths.size());
    for (const QString& path : product.ImagePaths) images.append(imageBase + path);
    product.ImagePaths = images;
    product.ImageSource = images.isEmpty() ? QString() : images.first();

    product.Price = PriceRules::FirstActivePrice(product.PriceList);
    product.OrdinaryPrice = PriceRules::FirstDisplayPrice(product.PriceList);
    // With both amounts at 20 the ordinary price is dropped, and the offer test below, which needs
    // it, is skipped too; with 25 against 20 it stays.
    if (product.OrdinaryPrice && product.Price && product.OrdinaryPrice->Amount == product.Price->Amount)
        product.OrdinaryPrice = nullptr;
    if (product.OrdinaryPrice && PriceRules::IsOfferPriceType(product.OrdinaryPrice->PriceType)) {
        product.IsOffer = true;
        if (campaignBadges) product.IsCampaign = true;
    }
}

// request_ is stored first because SetTitle reads its SearchType to decide on the quotes. A
// scanned search gets its title later, from AppendPageAsync. A null request leaves the title as it
// was.
void ProductSearchViewModel::SetRequest(std::shared_ptr<SearchRequest> request) {
    request_ = std::move(request);
    if (request_ && request_->SearchType != 1) SetTitle(request_->Title.isEmpty() ? request_->Query : request_->Title);
}

// Expects the bare text: a value that already carries the delimiters would get a second pair in a
// type 2 search.
void ProductSearchViewModel::SetTitle(const QString& value) {
    const bool quoted = request_ && request_->SearchType == 2;
    title_ = quoted ? TitleDelimiter + value + TitleDelimiter : value;
    headerText_ = title_;
    OnPropertyChanged(&ProductSearchViewModel::TitleChanged);
    OnPropertyChanged(&ProductSearchViewModel::HeaderTextChanged);
}

void ProductSearchViewModel::SetIsEndReached(bool value) {
    SetProperty(isEndReached_, value, &ProductSearchViewModel::IsEndReachedChanged);
}

void ProductSearchViewModel::SetIsPriceRangeSet(bool value) {
    SetProperty(isPriceRangeSet_, value, &ProductSearchViewModel::IsPriceRangeSetChanged);
}

void ProductSearchViewModel::SetIsFilterValueSelected(bool value) {
    SetProperty(filtersActive_, value, &ProductSearchViewModel::IsFilterValueSelectedChanged);
}

void ProductSearchViewModel::SetMinimumPrice(float value) {
    SetProperty(minimumPrice_, value, &ProductSearchViewModel::MinimumPriceChanged);
}

void ProductSearchViewModel::SetMaximumPrice(float value) {
    SetProperty(maximumPrice_, value, &ProductSearchViewModel::MaximumPriceChanged);
}

// A request passed by value is copied, so the StoreId written by the search does not reach the
// caller; one passed by shared pointer is changed itself. Any other parameter gives null, which
// SearchAsync ignores and ApplyFiltersAsync answers with an exception.
std::shared_ptr<SearchRequest> ProductSearchViewModel::RequestFrom(const QVariant& parameter) {
    if (parameter.metaType() == QMetaType::fromType<SearchRequest>())
        return std::make_shared<SearchRequest>(parameter.value<SearchRequest>());
    if (parameter.metaType() == QMetaType::fromType<std::shared_ptr<SearchRequest>>())
        return parameter.value<std::shared_ptr<SearchRequest>>();
    return nullptr;
}

toolkit::Command* ProductSearchViewModel::LoadMoreCommand() {
    if (!loadMoreCommand_) {
        loadMoreCommand_ = new toolkit::Command(
            [this](const QVariant& parameter) -> QCoro::Task<void> {
                // Decided at each run, not when the command is made: the parameter counts only
                // while no request is set.
                std::shared_ptr<SearchRequest> request = request_ ? request_ : RequestFrom(parameter);
                co_await SearchAsync(std::move(request));
            },
            this);
    }
    return loadMoreCommand_;
}

toolkit::Command* ProductSearchViewModel::ApplyFiltersCommand() {
    if (!applyFiltersCommand_) {
        applyFiltersCommand_ = new toolkit::Command(
            [this](const QVariant& parameter) -> QCoro::Task<void> {
                // The stored choice is not used up by a run; later runs take it again until
                // SetFilterRequest replaces it.
                std::shared_ptr<SearchRequest> filter = filterRequest_ ? filterRequest_ : RequestFrom(parameter);
                co_await ApplyFiltersAsync(std::move(filter));
            },
            this);
    }
    return applyFiltersCommand_;
}

toolkit::Command* ProductSearchViewModel::AddToListCommand() {
    if (!addToListCommand_) {
        addToListCommand_ = new toolkit::Command([this]() -> QCoro::Task<void> { co_await AddToListAsync(); }, this);
    }
    return addToListCommand_;
}

toolkit::Command* ProductSearchViewModel::RescanCommand() {
    if (!rescanCommand_) {
        rescanCommand_ = new toolkit::Command([this]() -> QCoro::Task<void> { co_await RescanOrCloseAsync(); }, this);
    }
    return rescanCommand_;
}

// Clearing the end flag lets a new search through: SearchAsync tests IsEndReached right after this
// reset, and the flag may still be true from the previous query.
void ProductSearchViewModel::ResetForFirstPage() {
    rowCounter_ = 0;
    SetIsEndReached(false);
    // One removal per product, so the list view animates rows instead of
    // being reset.
    while (!products_.IsEmpty()) products_.RemoveAt(products_.Count() - 1);
}

// The coroutine's frame holds `request`, so the object outlives every await here, even if the
// caller lets go of it.
QCoro::Task<void> ProductSearchViewModel::SearchAsync(std::shared_ptr<SearchRequest> request) {
    if (!request) co_return;
    QPointer<ProductSearchViewModel> self(this);

    if (settings_) {
        NumberValue none;
        QString key = SettingsKeys::StoredStoreKey;
        const NumberValue stored = co_await settings_->GetValueAsync(std::move(key), std::move(none));
        if (!self) co_return;
        // Only a positive stored number replaces the request's StoreId; with 0 or less the
        // caller's value is sent.
        if (stored.Value > 0) request->StoreId = stored.Value;
    }

    // Tested before the page-0 reset: a new search asked for while one runs
    // must not empty the list that the running one is about to append to.
    if (IsBusy()) co_return;
    if (request->PageIndex == 0) ResetForFirstPage();
    if (IsEndReached()) co_return;

    std::exception_ptr failure;
    {
        // The inner block ends the busy state before the error is raised and the waiting filter is
        // applied. If it lasted longer, ApplyFiltersAsync would find the screen busy and put the
        // filter back into pendingFilter_ instead of searching.
        BusyScope busy(*this);
        try {
            QElapsedTimer stopwatch;
            stopwatch.start();
            const std::shared_ptr<SearchResult> result = co_await webService_->SearchProductsAsync(*request);
            // Read directly after the reply, so the timing covers the service call and not the
            // work of adding rows.
            const qint64 elapsed = stopwatch.elapsed();
            if (!self) co_return;
            if (!result) throw InvalidReplyException(QStringLiteral("The search sent no result"));
            // Later pages belong to the same search, so only page 0 is reported.
            if (request->PageIndex == 0) ReportSearch(*request, *result, elapsed);
            co_await AppendPageAsync(*request, *result);
            if (!self) co_return;
            Q_EMIT SearchCompleted(this);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!self) co_return;
    if (failure) RaiseError({StringResources::ErrorMessageText(), failure, {}});

    // A filter chosen while this page loaded: the last choice starts over
    // from the first page, so no page of the old query follows it.
    std::shared_ptr<SearchRequest> filter = std::move(pendingFilter_);
    // Must be empty before the filter runs: ApplyFiltersAsync starts another SearchAsync, which
    // looks at this member at its own end and would apply the same choice again.
    pendingFilter_ = nullptr;
    if (filter) co_await ApplyFiltersAsync(std::move(filter));
}

void ProductSearchViewModel::ReportSearch(const SearchRequest& request, const SearchResult& result,
                                          qint64 milliseconds) {
    const QString action = SearchActionText(request.SearchType);
    // Trimmed, with inner runs of blanks made one, so that the same search
    // typed carelessly counts as one label.
    const QString label = request.Query.simplified();
    if (result.TotalCount == 0)
        Log().TrackEvent(AnalyticsEventCategory::Product, action + NoHitsSuffix, label, std::nullopt);
    else
        Log().TrackEvent(AnalyticsEventCategory::Product, action, label, result.TotalCount);
    Log().TrackTiming(TimingCategoryText, milliseconds, action, label);
}

// The two references stay valid across the await below because SearchAsync keeps both objects
// while it waits for this call.
QCoro::Task<void> ProductSearchViewModel::AppendPageAsync(const SearchRequest& request, const SearchResult& result) {
    // Every product is checked and prepared before the first is shown: a
    // reply that fails half-way adds nothing, so asking for the same page
    // again gives no duplicates.
    for (qsizetype i = 0; i < result.Items.size(); ++i) {
        if (!result.Items[i])
            throw InvalidReplyException(QStringLiteral("The search result has no product at %1").arg(i));
    }
    for (const auto& product : result.Items) PrepareProduct(*product, campaignBadgesEnabled_);

    // With a PageSize of 20, a page of 13 marks the end. A page of exactly 20 leaves it open even
    // if it was the last; the next one then comes empty, and 0 < 20 closes it.
    if (result.Items.size() < request.PageSize) SetIsEndReached(true);
    resultCountText_ = result.TotalCount == 1 ? StringResources::ResultCountOneText()
                                              : toolkit::Format(QLocale::c(), StringResources::ResultCountFormat(),
                                                                QString::number(result.TotalCount));
    OnPropertyChanged(&ProductSearchViewModel::ResultCountTextChanged);

    // The page arrives as one block: the list grows once per page, not once per product.
    std::vector<std::shared_ptr<Product>> page;
    page.reserve(static_cast<size_t>(result.Items.size()));
    for (const auto& product : result.Items) {
        // The counter runs on across pages: after 20 rows numbered 0 to 19, the next page starts
        // at 20.
        product->RowIndex = rowCounter_++;
        page.push_back(product);
    }
    products_.AddRange(std::move(page));

    // Fills the title that SetRequest left alone for a scanned code; with no hit or several, it
    // stays unchanged.
    if (result.Items.size() == 1 && request.SearchType == 1) SetTitle(result.Items.first()->Subtitle);

    if (result.Facets.isArray()) {
        QPointer<ProductSearchViewModel> self(this);
        // The facets are named from the category tree; when it cannot be
        // refreshed the stored one names them, and the search that found the
        // products still succeeds.
        try {
            co_await categories_->LoadAsync(false);
        } catch (const std::exception& error) {
            qCWarning(lcProductSearch) << "The category tree could not be refreshed; the stored one names the facets:"
                                       << error.what();
        }
        if (!self) co_return;
        UpdateFacets(result.Facets);
    }

    // The result's bounds are taken over only when no range was chosen. A chosen range survives
    // this one reply and its flag is cleared, so the next reply brings its own bounds.
    if (!IsPriceRangeSet()) {
        minimumPrice_ = static_cast<float>(result.MinPrice);
        maximumPrice_ = static_cast<float>(result.MaxPrice);
        OnPropertyChanged(&ProductSearchViewModel::MinimumPriceChanged);
        OnPropertyChanged(&ProductSearchViewModel::MaximumPriceChanged);
    } else {
        SetIsPriceRangeSet(false);
    }
}

namespace {

// The (text, count) elements of the facet under `key`; empty when there is none.
QJsonArray FacetValues(const QJsonArray& facets, const QString& key) {
    // The first facet with the key wins. Elements that are not objects convert to empty ones and
    // do not match.
    for (const auto& facet : facets) {
        const QJsonObject object = facet.toObject();
        if (object.value(QStringLiteral("Key")).toString() == key)
            return object.value(QStringLiteral("Values")).toArray();
    }
    return {};
}

}  // namespace

// The reply lists categories flat; they are grouped here by FacetGroupId in order of first
// appearance. Categories of groups 5, 9 and 5 give two groups, the first with two items. The
// groups are completed in a local list before the shown collection is touched, so no group is
// added empty.
void ProductSearchViewModel::UpdateFacets(const QJsonValue& facets) {
    const QJsonArray table = facets.toArray();

    QList<CountedGroup> groups;
    for (const auto& value : FacetValues(table, CategoryFacetKey)) {
        const QJsonObject element = value.toObject();
        bool ok = false;
        // The Text of a category facet holds its id: "42" is looked up as 42, and text that is not
        // a number as 0.
        const int id = element.value(QStringLiteral("Text")).toString().toInt(&ok);
        const std::optional<CategoryEntry> category = categories_->GetCategory(ok ? id : 0);
        if (!category || category->Kind != 3) continue;

        CountedEntry entry = mapper_->Map<CountedEntry>(*category);
        entry.Count = element.value(QStringLiteral("Count")).toInt();
        auto group = std::find_if(groups.begin(), groups.end(), [&](const CountedGroup& candidate) {
            return candidate.Title.value<CountedEntry>().Id == category->FacetGroupId;
        });
        if (group == groups.end()) {
            CountedGroup added;
            CountedEntry header;
            // When the parent is unknown, a header with just the id still lets further categories
            // of that group find it.
            if (const auto parent = categories_->GetCategory(category->FacetGroupId))
                header = mapper_->Map<CountedEntry>(*parent);
            else
                header.Id = category->FacetGroupId;
            added.Title = QVariant::fromValue(header);
            groups.append(added);
            // Appending may move the list's storage, so the old iterator cannot be used and a new
            // one is taken.
            group = groups.end() - 1;
        }
        group->Items.append(entry);
    }
    while (!categoryFacetGroups_.IsEmpty()) categoryFacetGroups_.RemoveAt(categoryFacetGroups_.Count() - 1);
    for (const CountedGroup& group : groups) categoryFacetGroups_.Add(group);

    while (!textFacetItems_.IsEmpty()) textFacetItems_.RemoveAt(textFacetItems_.Count() - 1);
    for (const auto& value : FacetValues(table, TextFacetKey)) {
        const QJsonObject element = value.toObject();
        TextAndNumber item;
        item.Info1 = element.value(QStringLiteral("Text")).toString();
        item.Number1 = element.value(QStringLiteral("Count")).toInteger();
        textFacetItems_.Add(item);
    }
}

QCoro::Task<void> ProductSearchViewModel::ApplyFiltersAsync(std::shared_ptr<SearchRequest> filter) {
    if (!request_) throw std::logic_error("Filters need the screen's search request");
    if (!filter) throw std::invalid_argument("ApplyFiltersAsync needs a filter request");
    // The running search still reads Request: the choice waits for its end,
    // and a later choice replaces it.
    if (IsBusy()) {
        // A copy is kept, so changes the caller makes to its filter during the wait do not reach
        // the pending choice.
        pendingFilter_ = std::make_shared<SearchRequest>(*filter);
        co_return;
    }

    if (baseQuery_.isEmpty()) {
        baseQuery_ = request_->Query;
        baseSearchType_ = request_->SearchType;
    }
    // Starting from the saved base keeps the clauses of an earlier choice from piling up. Base
    // milk with category 12 and filters A and B gives: milk @category=12 @brand=A @brand=B.
    request_->Query = baseQuery_;
    request_->PageIndex = 0;
    request_->CategoryId = 0;
    if (filter->CategoryId != 0) {
        request_->CategoryId = filter->CategoryId;
        request_->Query += CategorySeparator + QString::number(filter->CategoryId);
    }
    if (filter->Filters.isEmpty()) {
        SetIsFilterValueSelected(false);
    } else {
        for (const QString& text : filter->Filters) request_->Query += FilterSeparator + text;
        SetIsFilterValueSelected(true);
    }
    // The flag has to be read before the search, because AppendPageAsync clears it when the reply
    // arrives. Without a range both bounds go back to 0, which removes those of an earlier filter.
    if (IsPriceRangeSet()) {
        request_->MaxPrice = filter->MaxPrice;
        request_->MinPrice = filter->MinPrice;
    } else {
        request_->MaxPrice = 0;
        request_->MinPrice = 0;
    }
    request_->SearchType = filter->SearchType;
    co_await SearchAsync(request_);
}

QCoro::Task<void> ProductSearchViewModel::AddToListAsync() { co_await currentList_->AddProductAsync(selectedProduct_); }

// Whatever the camera answer, the screen goes back at the end; the answer only decides whether a
// scan starts or the denied action runs.
QCoro::Task<void> ProductSearchViewModel::RescanOrCloseAsync() {
    QPointer<ProductSearchViewModel> self(this);
    if (request_ && request_->SearchType == 1) {
        toolkit::PermissionStatus status =
            co_await permissions_->CheckPermissionStatusAsync(toolkit::Permission::Camera);
        if (!self) co_return;
        if (status != toolkit::PermissionStatus::Granted) {
            // The service is held here: the screen may close while the
            // customer answers.
            const std::shared_ptr<toolkit::IPermissionService> permissions = permissions_;
            QList<toolkit::Permission> asked{toolkit::Permission::Camera};
            const auto answers = co_await permissions->RequestPermissionsAsync(std::move(asked));
            if (!self) co_return;
            // A missing answer counts as Unknown, which neither scans nor calls the denied action.
            status = answers.value(toolkit::Permission::Camera, toolkit::PermissionStatus::Unknown);
        }
        switch (toolkit::ClassifyPermissionStatus(status)) {
            case toolkit::PermissionOutcome::Granted:
                StartScan();
                break;
            case toolkit::PermissionOutcome::Refused:
                if (CameraPermissionDeniedAction) CameraPermissionDeniedAction();
                break;
            case toolkit::PermissionOutcome::Unknown:
                break;
        }
    }
    // Tested again because the denied action belongs to the page and may have destroyed this
    // object.
    if (!self || !Navigation()) co_return;
    co_await Navigation()->PopAsync(true);
}

void ProductSearchViewModel::StartScan() {
    // The scanned code comes back as a message; the scan is not awaited, and
    // a scanner that fails to open is reported, not shown.
    auto scan = [](std::shared_ptr<AnalyticsService> report) -> QCoro::Task<void> {
        // The service is a parameter, not a capture: parameters live in the coroutine's frame,
        // while captures would die with the lambda object when StartScan returns. The scanner is
        // resolved inside the try so that a failure there is reported too.
        try {
            const auto scanner = ServiceResolver::Resolve<ScanService>();
            co_await scanner->StartScanAsync();
        } catch (...) {
            report->ReportError(std::current_exception());
        }
    };
    // The scan uses no member of the view model, so it can go on after RescanOrCloseAsync has left
    // the screen.
    toolkit::FireAndForget(scan(ServiceResolver::Resolve<AnalyticsService>()));
}

}  // namespace brevinkart
