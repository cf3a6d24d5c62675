/*
 * Builds the list of stores for a product and asks for the stock of single rows on demand. Build
 * takes the stores from OpeningHoursService, sorts them, maps each to a StoreItem and swaps in a
 * new group through SetStores; the first load and the two sort commands differ only in the order
 * they hand it. CheckStockAsync then fills one row at a time, with Flag3 for a running query and
 * Flag2 for a finished one. A rebuild makes new row objects, so a tapped row is looked up in the
 * current list before its query.
 */
#include "app/viewmodels/FeaturePage10ViewModel.h"

#include <QPointer>
#include <algorithm>

#include "app/shell/AnalyticsService.h"
#include "app/shell/OpeningHoursService.h"
#include "app/shell/SettingsKeys.h"
#include "app/viewmodels/StoreDistanceDisplay.h"
#include "app/viewmodels/StoreListViewModel.h"
#include "core/entities/NumberValue.h"
#include "core/entities/ProductStoreData.h"
#include "core/services/IApiServiceA.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"
#include "toolkit/mapping/ObjectMapper.h"

namespace brevinkart {

namespace {

std::shared_ptr<FeaturePage10ViewModel::GroupCollection> OneGroup(
    std::shared_ptr<FeaturePage10ViewModel::Group> group) {
    auto groups = std::make_shared<FeaturePage10ViewModel::GroupCollection>();
    groups->Add(std::move(group));
    return groups;
}

// Strictly less, as std::stable_sort needs. It compares the store's own Distance, not the whole
// distance shown in the row.
bool ByDistance(const std::shared_ptr<Store>& a, const std::shared_ptr<Store>& b) { return a->Distance < b->Distance; }

int CompareInfo3(const std::shared_ptr<Store>& a, const std::shared_ptr<Store>& b) {
    return QString::localeAwareCompare(a->Info3, b->Info3);
}

}  // namespace

FeaturePage10ViewModel::FeaturePage10ViewModel(QObject* parent)
    : BaseViewModel(parent),
      openingHours_(ServiceResolver::Resolve<OpeningHoursService>()),
      settings_(ServiceResolver::Resolve<SettingsStore>()) {
    // Starts with one empty group, so the loops over *stores_ have a collection to walk before the
    // first build.
    SetStores(OneGroup(std::make_shared<Group>(QVariant(QString()))));
    api_ = ServiceResolver::Resolve<IApiServiceA>();
    mapper_ = ServiceResolver::Resolve<toolkit::ObjectMapper>();
}

// Keeps the order of SetStores: the adapter goes while its group still stands.
FeaturePage10ViewModel::~FeaturePage10ViewModel() { storesModel_.reset(); }

void FeaturePage10ViewModel::SetStores(std::shared_ptr<GroupCollection> stores) {
    if (stores_ == stores) return;
    // The list shows the rows of the one group; the adapter goes before the
    // collection it watches.
    storesModel_.reset();
    stores_ = std::move(stores);
    // The adapter watches the first group, not the outer collection. Without such a group
    // StoresModel returns null.
    if (stores_ && !stores_->IsEmpty() && stores_->At(0))
        storesModel_ = std::make_unique<toolkit::ListModelAdapter>(*stores_->At(0));
    OnPropertyChanged(&FeaturePage10ViewModel::StoresChanged);
}

void FeaturePage10ViewModel::SetSelectedStore(StoreItem* store) {
    if (selectedStore_ == store) return;
    // Held as a QPointer, so it turns null by itself, without a signal, when the row is deleted.
    selectedStore_ = store;
    OnPropertyChanged(&FeaturePage10ViewModel::SelectedStoreChanged);
}

void FeaturePage10ViewModel::SetProductId(qint64 value) {
    // HasProduct is derived from the id, so its signal also goes out when the answer stays the
    // same, as from 5 to 7.
    if (SetProperty(productId_, value, &FeaturePage10ViewModel::ProductIdChanged))
        OnPropertyChanged(&FeaturePage10ViewModel::HasProductChanged);
}

void FeaturePage10ViewModel::SetShowsDistance(bool value) {
    // The rows are set even if the flag already has this value, because rows from a rebuild are
    // new and have not been told yet.
    for (const auto& group : *stores_)
        for (const auto& row : *group) row->SetFlag1(value);
    SetProperty(showsDistances_, value, &FeaturePage10ViewModel::ShowsDistancesChanged);
}

QCoro::Task<void> FeaturePage10ViewModel::SetMyStoreAsync(int storeId) {
    auto write = settings_->SetValueAsync(SettingsKeys::MyStoreKey, NumberValue(storeId));
    co_await std::move(write);
}

// Compares addresses only and never reads through the argument, so null or a row that is no longer
// listed gives null.
FeaturePage10ViewModel::Row FeaturePage10ViewModel::FindRow(const StoreItem* row) const {
    for (const auto& group : *stores_)
        for (const auto& candidate : *group)
            if (candidate.get() == row) return candidate;
    return nullptr;
}

QCoro::Task<void> FeaturePage10ViewModel::CheckStockAsync(StoreItem* tapped) {
    if (productId_ <= 0) co_return;
    // Held here, so the row outlives a rebuilt list while its query runs.
    const Row row = FindRow(tapped);
    if (!row) co_return;
    // The row's query is running (its cell was shown again meanwhile): that one query ends the
    // loading mark, so a second would only clear it while the first still runs.
    if (row->Flag3()) co_return;
    QPointer<FeaturePage10ViewModel> self(this);
    row->SetFlag3(true);
    // Flag2 marks a row whose query has ended. Checking such a row again sends no request and
    // keeps its status.
    if (!row->Flag2()) {
        row->SetStatus(StoreItem::NoStatus);
        int status = StoreItem::NoStatus;
        try {
            auto query = api_->GetProductStoreDataAAsync(productId_, row->Id());
            const auto data = co_await std::move(query);
            // A null reply is no failure; the status just stays NoStatus.
            if (data) status = data->Status;
        } catch (...) {
            // Not shown as an error: the row ends with no status instead of
            // loading for good.
            if (self) Analytics().ReportError(std::current_exception());
        }
        // Set after a failure too, so this row is not asked again. From here on only the local row
        // is used, which works even if the view model went away during the wait.
        row->SetFlag2(true);
        row->SetStatus(status);
    }
    row->SetFlag3(false);
}

QCoro::Task<void> FeaturePage10ViewModel::LoadAsync() {
    if (IsLoaded()) co_return;
    QPointer<FeaturePage10ViewModel> self(this);
    co_await BuildByDistanceAndInfo3Async();
    // Only the first load stops at IsLoaded; the sort commands call their builders directly and
    // can rebuild at any time after it.
    if (self) SetIsLoaded(true);
}

// Nothing is awaited in the three builders, so the new list is in place by the time the task is
// returned.
QCoro::Task<void> FeaturePage10ViewModel::BuildByDistanceAndInfo3Async() {
    Build([](const auto& a, const auto& b) {
        if (a->Distance != b->Distance) return ByDistance(a, b);
        return CompareInfo3(a, b) < 0;
    });
    co_return;
}

QCoro::Task<void> FeaturePage10ViewModel::BuildByDistanceAsync() {
    Build(ByDistance);
    co_return;
}

QCoro::Task<void> FeaturePage10ViewModel::BuildByInfo3Async() {
    Build([](const auto& a, const auto& b) { return CompareInfo3(a, b) < 0; });
    co_return;
}

void FeaturePage10ViewModel::Build(const Order& before) {
    // A build asked for while another task holds the busy mark is dropped, not queued.
    if (IsBusy()) return;
    BusyScope busy(*this);
    try {
        QList<std::shared_ptr<Store>> stores = openingHours_->GetStores().value_or(QList<std::shared_ptr<Store>>());
        // Stores that compare equal keep the order the service gave: distances 5, 2, 5 become 2,
        // 5, 5 with the two fives in their old order.
        std::stable_sort(stores.begin(), stores.end(), before);
        auto group = std::make_shared<Group>(QVariant(QString()));
        for (const auto& store : stores) {
            // Filled in before the mapping, so the mapper reads the placeholder instead of an
            // empty text.
            if (store->Info1.isEmpty()) store->Info1 = StoreListViewModel::EmptyInfoPlaceholder;
            auto item = std::make_shared<StoreItem>();
            mapper_->Map(*store, *item);
            // Shown as the store list shows it, once the rows show distances.
            const int distance = StoreDistanceDisplay::WholeDistance(store->Distance, Location());
            // Set after Map, so these values replace whatever the mapping wrote to the row's
            // distance.
            item->SetDistance(distance);
            item->SetDistanceText(StoreDistanceDisplay::Text(distance, Location()));
            group->Add(std::move(item));
        }
        SetStores(OneGroup(std::move(group)));
        // Distances mean something only once the device has a position.
        const GeoCoordinate position = Location().Position();
        // Must follow SetStores, since it marks the rows of the current list; called earlier it
        // would mark the old ones. Both coordinates have to be non-zero.
        SetShowsDistance(position.Latitude != 0 && position.Longitude != 0);
    } catch (...) {
        Analytics().ReportError(std::current_exception());
    }
}

// Made on first use and owned by this object; later calls return the same command, as the CONSTANT
// property promises. The other three commands work alike.
toolkit::Command* FeaturePage10ViewModel::ChooseStoreCommand() {
    if (!chooseStoreCommand_)
        chooseStoreCommand_ = new toolkit::Command(
            [this](const QVariant& parameter) -> QCoro::Task<void> {
                auto* store = qobject_cast<StoreItem*>(parameter.value<QObject*>());
                // This lambda only returns a task and is no coroutine itself, so the empty task
                // comes from an inner one. That one captures nothing and does not depend on its
                // temporary closure.
                if (!store) return []() -> QCoro::Task<void> { co_return; }();
                return SetMyStoreAsync(store->Id());
            },
            this);
    return chooseStoreCommand_;
}

toolkit::Command* FeaturePage10ViewModel::CheckStockCommand() {
    if (!checkStockCommand_)
        checkStockCommand_ = new toolkit::Command(
            [this](const QVariant& parameter) -> QCoro::Task<void> {
                // A parameter that is no StoreItem becomes null, which FindRow does not find, so
                // the check ends at once.
                return CheckStockAsync(qobject_cast<StoreItem*>(parameter.value<QObject*>()));
            },
            this);
    return checkStockCommand_;
}

toolkit::Command* FeaturePage10ViewModel::SortByDistanceCommand() {
    if (!sortByDistanceCommand_)
        sortByDistanceCommand_ =
            new toolkit::Command([this]() -> QCoro::Task<void> { return BuildByDistanceAsync(); }, this);
    return sortByDistanceCommand_;
}

toolkit::Command* FeaturePage10ViewModel::SortByInfo3Command() {
    if (!sortByInfo3Command_)
        sortByInfo3Command_ = new toolkit::Command([this]() -> QCoro::Task<void> { return BuildByInfo3Async(); }, this);
    return sortByInfo3Command_;
}

}  // namespace brevinkart
