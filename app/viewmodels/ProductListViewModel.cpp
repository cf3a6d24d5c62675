/*
 * Keeps the page of one saved list in step with the stored entries, the current product data and
 * the chosen store. Loading and refreshing pass one at a time through a gate, read the entries
 * around a product request, turn them into rows, sort them and then renew the totals and the empty
 * state. Scanning, sharing, clearing and switching lists build on the same rows and on the list
 * name fixed by the last load. Coroutines hold a guarded pointer to the view model and test it
 * after waits, because the page can go away meanwhile.
 */
#include "app/viewmodels/ProductListViewModel.h"

#include <QCoroSignal>
#include <algorithm>
#include <stdexcept>

#include "app/shell/AnalyticsService.h"
#include "app/shell/AppConstants.h"
#include "app/shell/CampaignBadgeSetting.h"
#include "app/shell/CurrentListService.h"
#include "app/shell/LogService.h"
#include "app/shell/OpeningHoursService.h"
#include "app/shell/ProductDetailsModel.h"
#include "app/shell/ScanService.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/ShareService.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/IPageFactory.h"
#include "app/viewmodels/ProductListFetch.h"
#include "app/viewmodels/ProductListItemViewModel.h"
#include "core/entities/NumberValue.h"
#include "core/entities/PriceRules.h"
#include "core/entities/SearchRequest.h"
#include "core/entities/SearchResult.h"
#include "core/services/IApiServiceA.h"
#include "core/services/IProductListService.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/device/IPermissionService.h"
#include "toolkit/device/IToastNotifier.h"
#include "toolkit/mapping/ObjectMapper.h"
#include "toolkit/messaging/MessagingCenter.h"

namespace brevinkart {

namespace {

// Ties a market text to the store whose data is asked for when no store is chosen.
struct MarketStore {
    const char* MarketText;
    int StoreId;
};
// Compared in this order, as exact texts.
constexpr MarketStore kMarketStores[] = {{"SE", 130}, {"DK", 89}, {"GB", 219}, {"FI", 52}, {"IS", 215}};

// Analytics labels of the sort orders 0 to 4.
const char* const kSortOptionNames[] = {"name", "number", "place", "price", "checked"};

// An order outside the table is labelled with its number, so 7 gives "7" instead of reading past
// the array.
QString SortOptionName(int option) {
    return option >= 0 && option < static_cast<int>(std::size(kSortOptionNames))
               ? QLatin1String(kSortOptionNames[option])
               : QString::number(option);
}

// Answers null when the reply does not have the product; the callers take that as a sign to fall
// back on the stored entry or to leave it out.
std::shared_ptr<Product> FindProduct(const ProductList& products, qint64 id) {
    for (const auto& product : products)
        if (product && product->Id == id) return product;
    return nullptr;
}

// Entries without a product are skipped, so the result can be shorter than the list.
QList<qint64> ProductNumbers(const ProductListEntries& entries) {
    QList<qint64> numbers;
    numbers.reserve(entries.size());
    for (const auto& entry : entries)
        if (entry && entry->Product) numbers.append(entry->Product->Id);
    return numbers;
}

// The cap keeps the sort keys bounded: characters above 255 all count as 255 and so share one key.
int CharacterCode(QChar c) { return std::min<int>(c.unicode(), 255); }

}  // namespace

// The comparison is case-sensitive: "DK" gives 89, while "dk" or an unlisted text gives 0, which
// stands for no store.
int ProductListViewModel::DefaultStoreOfMarket(const QString& marketText) {
    for (const auto& market : kMarketStores)
        if (marketText == QLatin1String(market.MarketText)) return market.StoreId;
    return 0;
}

// Commands are children of the view model, so their captured this pointer stays valid as long as
// they exist. Nothing is loaded here; the rows stay empty until LoadAsync runs.
ProductListViewModel::ProductListViewModel(QObject* parent)
    : BaseViewModel(parent), listName_(StringResources::DefaultListName()) {
    currentList_ = ServiceResolver::Resolve<CurrentListService>();
    productLists_ = ServiceResolver::Resolve<IProductListService>();
    api_ = ServiceResolver::Resolve<IApiServiceA>();
    settings_ = ServiceResolver::Resolve<SettingsStore>();
    items_ = std::make_shared<RowCollection>();
    itemsModel_ = std::make_unique<toolkit::ListModelAdapter>(*items_);
    openingHours_ = ServiceResolver::Resolve<OpeningHoursService>();
    searchApi_ = ServiceResolver::Resolve<IApiServiceA>();
    toasts_ = ServiceResolver::Resolve<toolkit::IToastNotifier>();
    mapper_ = ServiceResolver::Resolve<toolkit::ObjectMapper>();

    addScannedProductCommand_ = new toolkit::Command([this] { return AddScannedProductAsync(); }, this);
    goBackCommand_ = new toolkit::Command([this] { return GoBackAsync(); }, this);
    showSortOptionsCommand_ = new toolkit::Command([this](const QVariant&) { ShowSortOptions(); }, this);
    clearListCommand_ = new toolkit::Command([this] { return ConfirmClearAsync(); }, this);
    clearListConfirmedCommand_ = new toolkit::Command([this] { return ClearListAsync(); }, this);
    showStoresCommand_ = new toolkit::Command([this] { return ShowStoresAsync(); }, this);
    shareListCommand_ = new toolkit::Command([this] { return ShareListAsync(); }, this);
    scanCommand_ = new toolkit::Command([this] { return ScanWithPermissionAsync(); }, this);
    chooseListCommand_ = new toolkit::Command([this] { return ChooseListAsync(); }, this);
    deleteListCommand_ = new toolkit::Command([this] { return DeleteListAsync(); }, this);
}

ProductListViewModel::~ProductListViewModel() {
    // The adapter stops showing the rows before they go.
    itemsModel_.reset();
}

QString ProductListViewModel::CurrentListName() const { return currentList_->GetCurrentListName(); }

// Changes only the name held by the shared service. listName_ keeps the name of the rows on
// screen, which is how a refresh can tell that another list was chosen.
void ProductListViewModel::SetCurrentListName(const QString& name) {
    currentList_->SetCurrentListName(name);
    OnPropertyChanged(&ProductListViewModel::CurrentListNameChanged);
}

// The headline and both store flags derive from the store, so they are notified with it. Null is
// allowed and means that no store is selected.
void ProductListViewModel::SetSelectedStore(std::shared_ptr<Store> store) {
    selectedStore_ = std::move(store);
    OnPropertyChanged(QStringLiteral("SelectedStore"));
    OnPropertyChanged(&ProductListViewModel::HasSelectedStoreChanged);
    OnPropertyChanged(&ProductListViewModel::HasNoSelectedStoreChanged);
    OnPropertyChanged(&ProductListViewModel::InfoHeadlineChanged);
    RaiseViewStateChanged(QStringLiteral("SelectedStore"));
}

QString ProductListViewModel::InfoHeadline() const { return selectedStore_ ? selectedStore_->Name : QLatin1String(""); }

void ProductListViewModel::SetStoreId(int value) {
    storeId_ = value;
    OnPropertyChanged(&ProductListViewModel::StoreIdChanged);
}

void ProductListViewModel::SetIsEmpty(bool value) {
    isEmpty_ = value;
    OnPropertyChanged(&ProductListViewModel::IsEmptyChanged);
    RaiseViewStateChanged(QStringLiteral("IsEmpty"));
}

void ProductListViewModel::SetNoticeFlag(bool value) {
    noticeFlag_ = value;
    OnPropertyChanged(&ProductListViewModel::NoticeFlagChanged);
}

void ProductListViewModel::SetHasItems(bool value) {
    hasItems_ = value;
    OnPropertyChanged(&ProductListViewModel::HasItemsChanged);
}

// Both signals go out together, because the opposite property is read from the same flag.
void ProductListViewModel::SetIsReady(bool value) {
    isReady_ = value;
    OnPropertyChanged(&ProductListViewModel::IsReadyChanged);
    OnPropertyChanged(&ProductListViewModel::IsNotReadyChanged);
}

double ProductListViewModel::LineTotal(const ProductListItemViewModel& row) { return row.LineTotal(); }

// Sums the unrounded line totals and rounds once, when the sum is written with two decimals in the
// number format of the location. With no matching row the text is that of zero.
QString ProductListViewModel::TotalOf(bool checkedOnly) const {
    double sum = 0.0;
    for (const auto& row : *items_)
        if (!checkedOnly || row->IsChecked()) sum += LineTotal(*row);
    return priceConverter_.Convert(Location().NumberFormat().toString(sum, 'f', 2));
}

QString ProductListViewModel::TotalText() const { return TotalOf(false); }
QString ProductListViewModel::CheckedTotalText() const { return TotalOf(true); }

// The collection must not be null, since the adapter is built on it at once. Replacing it whole
// tells the views once instead of once per row.
void ProductListViewModel::SetItems(std::shared_ptr<RowCollection> items) {
    // The old model goes only after the views were told about the new one.
    auto oldItems = std::move(items_);
    auto oldModel = std::move(itemsModel_);
    items_ = std::move(items);
    itemsModel_ = std::make_unique<toolkit::ListModelAdapter>(*items_);
    OnPropertyChanged(&ProductListViewModel::ItemsChanged);
    oldModel.reset();
}

void ProductListViewModel::ShowToast(int kind, const QString& title, const QString& text) {
    toolkit::FireAndForget(toasts_->Notify(static_cast<toolkit::ToastKind>(kind), title, text, ToastSeconds, {}, true));
}

// The flag is tested in a loop because one opening can wake several waiters: the first to run
// closes the gate again and the others go back to waiting. The gate is not reentrant, so code that
// already holds it must call the Rows methods and not LoadAsync or RefreshAsync.
QCoro::Task<void> ProductListViewModel::EnterLoadGateAsync() {
    while (loadGateClosed_) co_await qCoro(this, &ProductListViewModel::LoadGateOpened);
    loadGateClosed_ = true;
}

// The flag is cleared before the signal, since a woken waiter tests it again and would otherwise
// wait on.
void ProductListViewModel::LeaveLoadGate() {
    loadGateClosed_ = false;
    Q_EMIT LoadGateOpened();
}

// Loading

QCoro::Task<void> ProductListViewModel::LoadStoreAsync() {
    QPointer<ProductListViewModel> self(this);
    if (settings_) {
        // The local copy keeps the settings store alive through the wait even if the view model is
        // destroyed.
        auto settings = settings_;
        const NumberValue none;
        const NumberValue stored = co_await settings->GetValueAsync(SettingsKeys::MyStoreKey, none);
        if (!self) co_return;
        // Store numbers start at 1, so the default value of a missing setting leaves the store as
        // it was. The ignore flag does the same for a store already picked for this page.
        if (stored.Value >= 1 && !ignoreStoredStore_) {
            SetStoreId(stored.Value);
            SetSelectedStore(openingHours_->FindStore(stored.Value));
        }
    }
    // A resolved store wins over the bare number, which still serves when the store could not be
    // found.
    activeStoreId_ = selectedStore_ ? selectedStore_->Id : storeId_;
}

// LoadRowsAsync turns failures of the load into a raised error, so the gate is reached and opened
// after a failed load as well.
QCoro::Task<void> ProductListViewModel::LoadAsync() {
    QPointer<ProductListViewModel> self(this);
    co_await EnterLoadGateAsync();
    co_await LoadRowsAsync();
    if (self) LeaveLoadGate();
}

// Rebuilds the rows from nothing; the caller must hold the load gate. The page is marked not ready
// first and ready again only after rows, list count, empty state and totals agree.
QCoro::Task<void> ProductListViewModel::LoadRowsAsync() {
    QPointer<ProductListViewModel> self(this);
    BusyScope scope(*this);
    SetIsReady(false);
    try {
        showCampaignBadge_ = ServiceResolver::Resolve<CampaignBadgeSetting>()->IsSwitchRowAvailable();
        OnPropertyChanged(&ProductListViewModel::ShowCampaignBadgeChanged);

        auto settings = settings_;
        // The first run stores the default order, so later runs find a value and read it.
        const bool hasSortOption = co_await settings->ExistsAsync(SortOptionKey);
        if (!hasSortOption) {
            sortOption_ = DefaultSortOption;
            co_await settings->SetValueAsync(SortOptionKey, DefaultSortOption);
        } else {
            sortOption_ = co_await settings->GetValueAsync(SortOptionKey, 0);
        }
        if (!self) co_return;

        // From here on this name is what reading, clearing and deleting work with, even if the
        // current list changes elsewhere.
        listName_ = currentList_->GetCurrentListName();
        co_await LoadStoreAsync();
        if (!self) co_return;
        while (items_->Count() > 0) items_->RemoveAt(items_->Count() - 1);

        std::exception_ptr fetchFailure;
        if (!skipEntryLoad_) {
            // The market's store is used for this request only; activeStoreId_ stays 0, so the
            // rows are not given a store number.
            int store = activeStoreId_;
            if (store == 0) store = DefaultStoreOfMarket(Location().RegionTextA());
            auto read = ReadEntriesAsync(store);
            const ReadEntries fetched = co_await std::move(read);
            if (!self) co_return;
            fetchFailure = fetched.FetchFailure;

            QList<Row> rows;
            for (const auto& entry : fetched.Entries) {
                // Entries without a usable product number cannot be matched to the reply and are
                // left out of the rows, though they stay saved.
                if (!entry || !entry->Product || entry->Product->Id <= 0) continue;
                auto fresh = FindProduct(fetched.Products, entry->Product->Id);
                if (!fresh && !fetched.ShowsStored(entry->Product->Id)) continue;
                // ModelOf may replace the product inside the entry. It is evaluated as an
                // argument, so CreateItem already sees the new product when it fills the row.
                rows.append(CreateItem(entry, ModelOf(*entry, fresh)));
            }
            for (const auto& row : Sort(rows)) items_->Add(row);
        }
        co_await UpdateListCountAsync();
        if (!self) co_return;
        UpdateEmptyState();
        RefreshTotals();
        SetIsReady(true);
        // The stored rows are shown; the customer may still ask for the current data again.
        if (fetchFailure) RaiseError({StringResources::ErrorMessageText(), fetchFailure, {}});
    } catch (...) {
        // The guard matters here too, because a failure may arrive after the view model is gone.
        if (self) RaiseError({StringResources::ErrorMessageText(), nullptr, {}});
    }
}

// Unlike a load, a refresh passes its failure on to the caller. It is kept until the gate is open,
// because leaving with the gate closed would block every later load and refresh.
QCoro::Task<void> ProductListViewModel::RefreshAsync() {
    QPointer<ProductListViewModel> self(this);
    co_await EnterLoadGateAsync();
    std::exception_ptr failure;
    try {
        co_await RefreshRowsAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    LeaveLoadGate();
    if (failure) std::rethrow_exception(failure);
}

// Keeps the existing row objects where it can, so the cells bound to them keep their rows. The
// caller must hold the load gate.
QCoro::Task<void> ProductListViewModel::RefreshRowsAsync() {
    QPointer<ProductListViewModel> self(this);
    BusyScope scope(*this);
    co_await LoadStoreAsync();
    if (!self) co_return;
    const QString name = currentList_->GetCurrentListName();
    SetCurrentListName(name);
    // Rows of another list are of no use here, so a changed name leads to a full load. It calls
    // LoadRowsAsync directly because the gate is already held and LoadAsync would wait for it
    // forever.
    if (name != listName_) {
        listName_ = name;
        co_await LoadRowsAsync();
        co_return;
    }

    auto read = ReadEntriesAsync(activeStoreId_);
    const ReadEntries fetched = co_await std::move(read);
    if (!self) co_return;

    // The rows follow the stored entries: a row whose entry went (removed or cleared while the
    // products were on their way) does not come back, and one that is touched is not saved anew.
    const QList<Row> current(items_->begin(), items_->end());
    // Rows are gathered in the order of the stored entries; a shown row whose entry is missing is
    // never picked up and so drops out.
    QList<Row> rows;
    for (const auto& entry : fetched.Entries) {
        if (!entry || !entry->Product || entry->Product->Id <= 0) continue;
        const qint64 id = entry->Product->Id;
        const auto found =
            std::find_if(current.begin(), current.end(), [id](const Row& row) { return row->ProductId() == id; });
        auto fresh = FindProduct(fetched.Products, id);
        if (found != current.end()) {
            // Without new data the row keeps its prices and details and takes over only the stored
            // quantity. It also stays when the reply lacks its product, whereas an entry without a
            // row then needs ShowsStored.
            if (fresh) {
                FillItem(**found, *entry, ModelOf(*entry, fresh));
            } else {
                (*found)->SetQuantityText(QString::number(entry->Quantity.value_or(0)));
            }
            rows.append(*found);
        } else if (fresh || fetched.ShowsStored(id)) {
            rows.append(CreateItem(entry, ModelOf(*entry, fresh)));
        }
    }
    const QList<Row> sorted = Sort(rows);
    SetItems(std::make_shared<RowCollection>(std::vector<Row>(sorted.begin(), sorted.end())));
    co_await UpdateListCountAsync();
    if (!self) co_return;
    UpdateEmptyState();
    RefreshTotals();
    // Raised last, when the page already shows the stored data next to the error.
    if (fetched.FetchFailure) RaiseError({StringResources::ErrorMessageText(), fetched.FetchFailure, {}});
}

// Reads the list twice, before and after the product request. The first reading decides what to
// ask for, the second which entries are shown. If 5 and 8 were asked for and the customer
// meanwhile removed 8 and added 9, the rows come from 5 and 9, and 9 counts as not asked for.
QCoro::Task<ProductListViewModel::ReadEntries> ProductListViewModel::ReadEntriesAsync(int storeId) {
    QPointer<ProductListViewModel> self(this);
    auto lists = productLists_;
    const QString listName = listName_;
    ReadEntries read;
    auto asking = lists->GetListAsync(listName);
    const ProductListEntries asked = co_await std::move(asking);
    read.Asked = ProductNumbers(asked);
    try {
        auto fetch = FetchCurrentProductsAsync(api_, read.Asked, storeId);
        read.Products = co_await std::move(fetch);
    } catch (...) {
        // A failed product request becomes part of the result, so the stored entries can still be
        // shown. A failure to read the list itself goes to the caller.
        read.FetchFailure = std::current_exception();
    }
    if (!self) co_return read;
    // Read again after the wait: what the customer removed meanwhile stays removed.
    auto reading = lists->GetListAsync(listName);
    read.Entries = co_await std::move(reading);
    // ClearListAsync later removes exactly these entries, so they are kept together with the rows
    // they lead to.
    entries_ = read.Entries;
    co_return read;
}

// Deleting is offered only while more than one list exists. The signals go out only when that
// answer changes.
QCoro::Task<void> ProductListViewModel::UpdateListCountAsync() {
    QPointer<ProductListViewModel> self(this);
    auto lists = productLists_;
    auto reading = lists->GetListsAsync();
    const ProductLists all = co_await std::move(reading);
    if (!self) co_return;
    const bool several = all.size() > 1;
    if (several == canDeleteList_) co_return;
    canDeleteList_ = several;
    OnPropertyChanged(&ProductListViewModel::CanDeleteListChanged);
    RaiseViewStateChanged(QStringLiteral("CanDeleteList"));
}

bool ProductListViewModel::ReadEntries::ShowsStored(qint64 id) const {
    // Without the current data every entry is shown as stored; with it, an entry the service no
    // longer knows is not shown (it stays saved), but one added after the request went out is.
    return FetchFailure != nullptr || !Asked.contains(id);
}

// Changes the entry as well as building the model: with fresh data the entry's product is
// replaced, so the caller must fill the row from the same entry afterwards. The entry must have a
// product.
std::shared_ptr<ProductDetailsModel> ProductListViewModel::ModelOf(ProductListEntry& entry,
                                                                   const std::shared_ptr<Product>& fresh) const {
    if (fresh) {
        // The stored picture addresses already carry the image base address.
        fresh->ImagePaths = entry.Product->ImagePaths;
        entry.Product = fresh;
    }
    auto model = std::make_shared<ProductDetailsModel>();
    FillDetails(*entry.Product, *model);
    return model;
}

// The general mapping comes first, since the explicit assignments after it must have the last word
// on the fields they share.
void ProductListViewModel::FillDetails(const Product& product, ProductDetailsModel& model) const {
    mapper_->Map(product, model);
    model.SetPrimaryId(product.Id);
    model.SetText2(product.Name);
    // HandleScannedCode looks for a scanned text in this list, so an empty value must give an
    // empty list and not a list with one empty text.
    model.SetCollection5(product.Info1.isEmpty() ? QStringList() : QStringList{product.Info1});
    model.SetCollection6(product.PriceList);
    model.SetCollection1(PriceRules::FirstActivePrice(product.PriceList));
    model.SetFlag2(product.IsOffer);
    model.SetFlag3(product.IsCampaign);
}

// The owner is set before the row is filled, so the row can already reach it while its setters
// run.
ProductListViewModel::Row ProductListViewModel::CreateItem(const std::shared_ptr<ProductListEntry>& entry,
                                                           std::shared_ptr<ProductDetailsModel> model) {
    Row row = ServiceResolver::Resolve<ProductListItemViewModel>();
    row->SetParent(this);
    FillItem(*row, *entry, std::move(model));
    return row;
}

// Fills new rows and refreshes kept ones alike, so each value is set even when it is empty. The
// entry must have a product and the model must exist.
void ProductListViewModel::FillItem(ProductListItemViewModel& row, const ProductListEntry& entry,
                                    std::shared_ptr<ProductDetailsModel> model) const {
    const Product& product = *entry.Product;
    row.SetName(product.Name);
    row.SetIsChecked(entry.IsChecked);
    row.SetQuantityText(QString::number(entry.Quantity.value_or(0)));
    row.SetProductId(product.Id);
    row.SetSubtitle(product.Subtitle);
    // A product without an active price is shown without a price.
    const auto active = PriceRules::FirstActivePrice(product.PriceList);
    row.SetPrice(active ? std::optional<double>(active->Amount) : std::nullopt);

    auto display = PriceRules::FirstDisplayPrice(model->Collection6());
    model->SetCollection2(display);
    // The second price is shown only if it differs. With an active price of 80 and a display price
    // of 100 the row gets 80 and 100; with 80 for both it gets 80 and no second price.
    const bool sameAsPrice = display && active && display->Amount == active->Amount;
    row.SetCurrentPrice(display && !sameAsPrice ? std::optional<double>(display->Amount) : std::nullopt);
    // An offer price raises the offer flag even if the product itself does not carry it; the
    // campaign flag follows only where the campaign badge is available.
    if (model->Collection2() && PriceRules::IsOfferPriceType(model->Collection2()->PriceType)) {
        model->SetFlag2(true);
        if (showCampaignBadge_) model->SetFlag3(true);
    }
    // Set last, because the row settles its tier prices at this point and needs the quantity and
    // the plain prices to be in place. The model is complete by then as well.
    row.SetDetails(std::move(model));
    if (activeStoreId_ != 0) row.SetStoreNumber(storeId_);
}

// Sorting

int ProductListViewModel::ComputeSortKey(const ProductListItemViewModel& row) {
    const auto& details = row.Details();
    const QStringList places = details ? details->EntryKeys() : QStringList();
    if (places.isEmpty()) return NoPlaceSortKey;
    const QString& place = places.first();
    if (place.size() < 2) return NoPlaceSortKey;
    const QString token = place.section(QLatin1Char(' '), 0, 0);
    bool isNumber = false;
    const int number = token.toInt(&isNumber, 10);
    if (isNumber) return number;
    // A lone letter, or a place starting with a blank, has nothing to order by.
    if (token.size() < 2) return NoPlaceSortKey;
    if (token.at(1) >= QLatin1Char('0') && token.at(1) <= QLatin1Char('9')) {
        bool ok = false;
        const int rest = token.mid(1).toInt(&ok, 10);
        // If something other than digits follows, as in "A1B", the rest counts as 0 and the key is
        // that of the letter alone, 906500.
        return 900000 + 100 * CharacterCode(token.at(0)) + (ok ? rest : 0);
    }
    return 900000 + 1000 * CharacterCode(token.at(0));
}

// Works on its own copy of the list and returns it. The sorts are stable, so rows with equal keys
// keep their previous order; an unknown order leaves the list as it is.
QList<ProductListViewModel::Row> ProductListViewModel::Sort(QList<Row> rows) const {
    auto byKey = [&rows](auto key) {
        std::stable_sort(rows.begin(), rows.end(), [&key](const Row& a, const Row& b) { return key(*a) < key(*b); });
    };
    switch (sortOption_) {
        case 0:
            std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
                // Names are compared by the rules of the user's locale; a row without details
                // counts as an empty name.
                const QString left = a->Details() ? a->Details()->Text2() : QString();
                const QString right = b->Details() ? b->Details()->Text2() : QString();
                return QString::localeAwareCompare(left, right) < 0;
            });
            break;
        case 1:
            byKey([](const ProductListItemViewModel& row) { return row.Details() ? row.Details()->PrimaryId() : 0; });
            break;
        case 2:
            byKey([](const ProductListItemViewModel& row) { return ComputeSortKey(row); });
            break;
        case 3:
            byKey([](const ProductListItemViewModel& row) {
                // Rows without a first price count as 0 and so come ahead of the priced ones. The
                // first entry of the price list is compared, which need not be the price the row
                // shows.
                if (!row.Details() || row.Details()->Collection6().isEmpty() || !row.Details()->Collection6().first())
                    return 0.0;
                return row.Details()->Collection6().first()->Amount;
            });
            break;
        case 4:
            // False sorts before true, so ticked rows move to the end.
            byKey([](const ProductListItemViewModel& row) { return row.IsChecked(); });
            break;
        default:
            break;
    }
    return rows;
}

// Without tracking, only the order by check mark has anything to redo, since a tick changes no
// other key. With tracking, the order is applied, saved and counted whichever it is.
QCoro::Task<void> ProductListViewModel::ApplySortAsync(bool track) {
    if (sortOption_ != 4 && !track) co_return;
    // The sorted copy holds the rows while the shared collection is emptied and filled again.
    const QList<Row> sorted = Sort(QList<Row>(items_->begin(), items_->end()));
    while (items_->Count() > 0) items_->RemoveAt(items_->Count() - 1);
    for (const auto& row : sorted) items_->Add(row);
    QPointer<ProductListViewModel> self(this);
    auto settings = settings_;
    // Taken before the wait, so the tracked label names the order that was saved even if another
    // is chosen meanwhile.
    const int option = sortOption_;
    co_await settings->SetValueAsync(SortOptionKey, option);
    if (self && track) Log().TrackEvent(AnalyticsEventCategory::List, SortActionText, SortOptionName(option), {});
}

// The totals are computed when they are read, so notifying is enough to renew them.
void ProductListViewModel::RefreshTotals() {
    OnPropertyChanged(&ProductListViewModel::TotalTextChanged);
    OnPropertyChanged(&ProductListViewModel::CheckedTotalTextChanged);
}

void ProductListViewModel::UpdateEmptyState() {
    if (items_->Count() > 0) {
        SetHasItems(true);
        SetIsEmpty(false);
    } else {
        SetHasItems(false);
        SetIsEmpty(true);
    }
}

// Takes only the row off the page and does not touch the saved entry. The first row with the
// number goes; an unknown number removes nothing, and totals and empty state are renewed either
// way.
void ProductListViewModel::RemoveItem(qint64 productId) {
    for (int i = 0; i < items_->Count(); ++i) {
        if (items_->At(i)->ProductId() == productId) {
            items_->RemoveAt(i);
            break;
        }
    }
    RefreshTotals();
    UpdateEmptyState();
}

void ProductListViewModel::RaiseViewStateChanged(const QString& propertyName) {
    Q_EMIT ViewStateChanged(this, propertyName);
}

// Actions

void ProductListViewModel::HandleScannedCode(const QString& text) {
    if (text == ScanService::QrMarkerText) {
        ShowToast(static_cast<int>(toolkit::ToastKind::Warning), StringResources::UnsupportedCodeTitle(),
                  ToastMessageText);
        return;
    }
    // Loops over a copy, because ticking a row can sort the list again and change items_ during
    // the loop.
    for (const Row& row : QList<Row>(items_->begin(), items_->end())) {
        if (!row->Details() || !row->Details()->Collection5().contains(text)) continue;
        const QString name = row->Details()->Text2();
        row->ToggleCheckedCommand()->Execute();
        if (row->IsChecked()) {
            ShowToast(static_cast<int>(toolkit::ToastKind::Success), name, StringResources::TickedOffText());
        } else {
            ShowToast(static_cast<int>(toolkit::ToastKind::Information), name, StringResources::UntickedText());
        }
        // Only the first matching row is toggled; the search below is for codes that no row
        // carries.
        return;
    }
    toolkit::FireAndForget(SearchByCodeAsync(text));
}

// Takes the text by value, since the coroutine goes on after the caller's string may be gone.
QCoro::Task<void> ProductListViewModel::SearchByCodeAsync(QString text) {
    QPointer<ProductListViewModel> self(this);
    try {
        SearchRequest request;
        request.Query = CodeSearchPrefix + text;
        auto api = searchApi_;
        const std::shared_ptr<SearchResult> result = co_await api->SearchProductsAsync(request);
        if (!self) co_return;
        if (result && !result->Items.isEmpty()) {
            // Stored before the message goes out, because AddScannedProductAsync adds this product
            // once the customer agrees. Only the first hit is offered.
            scannedProduct_ = result->Items.first();
            toolkit::MessagingCenter::Send(this, AppConstants::ConfirmItemActionMessage, text);
        } else {
            ShowToast(static_cast<int>(toolkit::ToastKind::Warning), StringResources::ProductNotFoundTitle(),
                      ToastMessageText);
        }
    } catch (...) {
        if (self) RaiseError({StringResources::ErrorMessageText(), std::current_exception(), {}});
    }
}

QCoro::Task<void> ProductListViewModel::ScanAsync() {
    QPointer<ProductListViewModel> self(this);
    // Fetched before the wait so that the handler below can report a failure without touching the
    // view model.
    AnalyticsService& analytics = Analytics();
    SetIsScanning(true);
    try {
        auto scan = ServiceResolver::Resolve<ScanService>();
        const QString text = co_await scan->ScanCodeAsync();
        if (self) HandleScannedCode(text);
    } catch (...) {
        // A scan the customer broke off is a normal ending and is not reported.
        if (!IsScanCancelled(std::current_exception())) analytics.ReportError(std::current_exception());
    }
    // Reached after a result, a cancellation and a failure alike, so the scanning mark does not
    // stay on.
    if (self) SetIsScanning(false);
}

QCoro::Task<void> ProductListViewModel::ScanWithPermissionAsync() {
    QPointer<ProductListViewModel> self(this);
    AnalyticsService& analytics = Analytics();
    try {
        auto permissions = ServiceResolver::Resolve<toolkit::IPermissionService>();
        auto status = co_await permissions->CheckPermissionStatusAsync(toolkit::Permission::Camera);
        // The system is asked for the camera only when it is not already granted. A missing answer
        // counts as unknown, which neither scans nor calls the refusal action.
        if (status != toolkit::PermissionStatus::Granted) {
            const QList<toolkit::Permission> asked{toolkit::Permission::Camera};
            const auto answers = co_await permissions->RequestPermissionsAsync(asked);
            status = answers.value(toolkit::Permission::Camera, toolkit::PermissionStatus::Unknown);
        }
        if (!self) co_return;
        switch (toolkit::ClassifyPermissionStatus(status)) {
            case toolkit::PermissionOutcome::Granted:
                co_await ScanAsync();
                break;
            case toolkit::PermissionOutcome::Refused:
                if (CameraPermissionDeniedAction) CameraPermissionDeniedAction();
                break;
            case toolkit::PermissionOutcome::Unknown:
                break;
        }
    } catch (...) {
        analytics.ReportError(std::current_exception());
    }
}

// Adds to the list that is current now, which may differ from listName_ until the load below takes
// the new name over. The entry is created without setting a quantity.
QCoro::Task<void> ProductListViewModel::AddScannedProductAsync() {
    QPointer<ProductListViewModel> self(this);
    auto entry = std::make_shared<ProductListEntry>();
    entry->Product = scannedProduct_;
    auto lists = productLists_;
    const QString listName = currentList_->GetCurrentListName();
    co_await lists->AddOrIncrementAsync(entry, listName);
    if (!self) co_return;
    Log().TrackEvent(AnalyticsEventCategory::List, CurrentListService::AddToListActionText,
                     entry->Product ? QString::number(entry->Product->Id) : QString(), {});
    co_await LoadAsync();
}

void ProductListViewModel::ShowSortOptions() {
    toolkit::MessagingCenter::Send(this, AppConstants::ShowOptionsMessage, OneBlank);
}

QCoro::Task<void> ProductListViewModel::GoBackAsync() {
    INavigationWrapper* navigation = Navigation();
    if (!navigation) throw std::logic_error("ProductListViewModel: no navigation to go back with");
    co_await navigation->PopToRootAsync(true);
}

// Only asks the page for confirmation; ClearListAsync does the clearing. An empty list is not
// asked about.
QCoro::Task<void> ProductListViewModel::ConfirmClearAsync() {
    if (items_->Count() > 0) toolkit::MessagingCenter::Send(this, AppConstants::ConfirmActionMessage, OneBlank);
    co_return;
}

// Removes the entries of the last reading one by one from the stored list. Entries and name are
// copied first, so a refresh during the waits does not change what is being removed. If a removal
// fails, the exception leaves before the rows are emptied.
QCoro::Task<void> ProductListViewModel::ClearListAsync() {
    QPointer<ProductListViewModel> self(this);
    const ProductListEntries entries = entries_.value_or(ProductListEntries());
    const QString listName = listName_;
    auto lists = productLists_;
    for (const auto& entry : entries) {
        co_await lists->RemoveAsync(entry, listName);
        if (!self) co_return;
    }
    while (items_->Count() > 0) items_->RemoveAt(items_->Count() - 1);
    UpdateEmptyState();
    RefreshTotals();
    Log().TrackEvent(AnalyticsEventCategory::List, ClearActionText, QString(), {});
}

QCoro::Task<void> ProductListViewModel::ShowStoresAsync() {
    if (IsBusy()) co_return;
    BusyScope scope(*this);
    isShowingSubPage_ = true;
    auto pages = ServiceResolver::Resolve<IPageFactory>();
    // The store list of no particular product.
    auto created = pages->CreateFeaturePage10(0);
    INavigationWrapper* navigation = Navigation();
    if (!navigation) {
        // No navigation will take the page over, so it has to be handed back before leaving.
        pages->ReleasePage(created.Page);
        throw std::logic_error("ProductListViewModel: no navigation to open the store list with");
    }
    co_await navigation->PushAsync(created.Page, true);
}

// Answers the number of the shared list, or an empty text after a failure, so the caller needs no
// handler of its own. The lines carry only product number and quantity, not the check marks.
QCoro::Task<QString> ProductListViewModel::ShareAsync() {
    QPointer<ProductListViewModel> self(this);
    try {
        QList<std::shared_ptr<DataRecord17>> lines;
        for (const auto& row : *items_) {
            auto line = std::make_shared<DataRecord17>();
            line->ProductId = row->ProductId();
            line->Quantity = row->Quantity();
            lines.append(line);
        }
        auto lists = productLists_;
        const QString id = co_await lists->ShareListAsync(lines);
        co_return id;
    } catch (...) {
        // The page tells the customer through ShareFailed alone; the failure is still reported.
        if (self) Analytics().ReportError(std::current_exception());
    }
    co_return QString();
}

QCoro::Task<void> ProductListViewModel::ShareListAsync() {
    QPointer<ProductListViewModel> self(this);
    // The rows are hidden while sharing runs; both flags are set again at the end, after success
    // and failure alike.
    SetIsReady(false);
    SetHasItems(false);
    const QString id = co_await ShareAsync();
    if (!self) co_return;
    Log().TrackEvent(AnalyticsEventCategory::List, ShareActionText, id, {});
    // Stays false both when no id came back and when sharing the link failed, so either case leads
    // to one ShareFailed signal.
    bool shared = false;
    if (!id.isEmpty()) {
        try {
            auto share = ServiceResolver::Resolve<ShareService>();
            const QString link = ShareLinkPrefix + id;
            const QString title = StringResources::ShareTitle();
            co_await share->ShareLinkAsync(link, ToastMessageText, title);
            shared = true;
        } catch (...) {
            if (self) Analytics().ReportError(std::current_exception());
        }
        if (!self) co_return;
    }
    if (!shared) RaiseShareFailed();
    // Counted anew, since the rows may have changed during the waits.
    SetHasItems(items_->Count() > 0);
    SetIsReady(true);
}

QCoro::Task<void> ProductListViewModel::ChooseListAsync() {
    QPointer<ProductListViewModel> self(this);
    auto lists = productLists_;
    const ProductLists all = co_await lists->GetListsAsync();
    if (!self) co_return;
    // The names are sorted by the user's locale for display. An unset action means that nothing is
    // shown.
    QStringList names = all.keys();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    if (ChooseListAction) ChooseListAction(names);
}

QCoro::Task<void> ProductListViewModel::DeleteListAsync() {
    QPointer<ProductListViewModel> self(this);
    // Without a way to ask the customer, nothing is deleted.
    if (!ConfirmDeleteList) co_return;
    const bool confirmed = co_await ConfirmDeleteList();
    if (!self || !confirmed) co_return;
    auto lists = productLists_;
    // Deletes the list shown on the page, which is the one the customer was asked about.
    co_await lists->DeleteListAsync(listName_);
    if (!self) co_return;
    // The default list is current again where it still exists; otherwise the first list left by
    // name, so the page never shows a list that is gone. With no list left, the default name
    // stands for the empty list the next product starts.
    currentList_->ResetCurrentListName();
    auto reading = lists->GetListsAsync();
    const ProductLists remaining = co_await std::move(reading);
    if (!self) co_return;
    // If "Party" and "Garden" are left and the default name is neither of them, "Garden" becomes
    // current.
    if (!remaining.isEmpty() && !remaining.contains(currentList_->GetCurrentListName())) {
        QStringList names = remaining.keys();
        std::sort(names.begin(), names.end(),
                  [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
        currentList_->SetCurrentListName(names.first());
    }
    co_await LoadAsync();
    // Notified after the load, when the rows already belong to the new name.
    if (self) OnPropertyChanged(&ProductListViewModel::CurrentListNameChanged);
}

// The new name differs from listName_, which makes the refresh load the other list from scratch.
// Choosing the list already shown only refreshes its rows. The caller does not wait and hears of
// no failure.
void ProductListViewModel::SelectList(const QString& name) {
    currentList_->SetCurrentListName(name);
    toolkit::FireAndForget(RefreshAsync());
}

QCoro::Task<void> ProductListViewModel::CreateList(QString name) {
    QPointer<ProductListViewModel> self(this);
    auto lists = productLists_;
    const std::shared_ptr<ProductListEntry> noEntry;  // creates the list only
    co_await lists->AddOrIncrementAsync(noEntry, name);
    if (!self) co_return;
    // The new list becomes current only after it was stored, so a failed creation leaves the
    // previous list current.
    currentList_->SetCurrentListName(name);
    co_await RefreshAsync();
}

void ProductListViewModel::RaiseShareFailed() { Q_EMIT ShareFailed(this); }

}  // namespace brevinkart
