/*
 * Fills the store list with sorted rows and derives the map pins from them. Both sort commands and
 * the first load go through ShowStoresAsync, which waits for the store list and then has
 * ShowStores refill the collection in place. The list model adapter watches that collection, so it
 * must go before the collection is replaced. BuildPinsAsync reads the finished rows and so belongs
 * after a load. Code that resumes after a wait checks a QPointer before it touches the view model
 * again.
 */
#include "app/viewmodels/StoreListViewModel.h"

#include <QPointer>
#include <algorithm>
#include <vector>

#include "app/shell/LogService.h"
#include "app/shell/OpeningHoursService.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/StoreDistanceDisplay.h"
#include "core/services/IStoreListService.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/mapping/ObjectMapper.h"

namespace brevinkart {

QString StoreListViewModel::StoreListActionText() { return QStringLiteral("store-list"); }
QString StoreListViewModel::ByNameLabelText() { return QStringLiteral("by-name"); }
QString StoreListViewModel::ByDistanceLabelText() { return QStringLiteral("by-distance"); }

StoreListViewModel::StoreListViewModel(QObject* parent)
    : BaseViewModel(parent),
      openingHours_(ServiceResolver::Resolve<OpeningHoursService>()),
      storeList_(ServiceResolver::Resolve<IStoreListService>()),
      mapper_(ServiceResolver::Resolve<toolkit::ObjectMapper>()) {}

StoreListViewModel::~StoreListViewModel() { storesModel_.reset(); }

const std::shared_ptr<StoreListViewModel::StoreCollection>& StoreListViewModel::Stores() {
    if (!stores_) stores_ = std::make_shared<StoreCollection>();
    return stores_;
}

void StoreListViewModel::SetStores(std::shared_ptr<StoreCollection> stores) {
    // Setting the same collection again keeps the adapter, so views bound to the model are not
    // reset.
    if (stores_ == stores) return;
    storesModel_.reset();  // it watches the collection that goes
    stores_ = std::move(stores);
    OnPropertyChanged(&StoreListViewModel::StoresChanged);
}

QAbstractItemModel* StoreListViewModel::StoresModel() {
    // Made on first use, and again over the new collection once SetStores has dropped the old
    // adapter.
    if (!storesModel_) storesModel_ = std::make_unique<toolkit::ListModelAdapter>(*Stores());
    return storesModel_.get();
}

toolkit::Command* StoreListViewModel::SortByNameCommand() {
    // Kept after the first call, because the property is CONSTANT and must give the same pointer
    // at each read.
    if (!sortByNameCommand_)
        sortByNameCommand_ =
            new toolkit::Command([this]() -> QCoro::Task<void> { return SortAsync(ByName, ByNameLabelText()); }, this);
    return sortByNameCommand_;
}

toolkit::Command* StoreListViewModel::SortByDistanceCommand() {
    if (!sortByDistanceCommand_)
        sortByDistanceCommand_ = new toolkit::Command(
            [this]() -> QCoro::Task<void> { return SortAsync(ByDistance, ByDistanceLabelText()); }, this);
    return sortByDistanceCommand_;
}

QCoro::Task<void> StoreListViewModel::SortAsync(int mode, const QString& label) {
    QPointer<StoreListViewModel> self(this);
    co_await ShowStoresAsync(mode);
    // Sent also when a rebuild was running and this one did nothing.
    if (self) Log().TrackEvent(AnalyticsEventCategory::Store, StoreListActionText(), label, std::nullopt);
}

QCoro::Task<void> StoreListViewModel::LoadAsync(int mode) {
    if (IsLoaded()) co_return;
    QPointer<StoreListViewModel> self(this);
    co_await ShowStoresAsync(mode);
    if (!self) co_return;
    Q_EMIT Loaded(this);
    SetIsLoaded(true);
}

QCoro::Task<void> StoreListViewModel::ShowStoresAsync(int mode) {
    if (IsBusy()) co_return;
    QPointer<StoreListViewModel> self(this);
    // The local copy keeps the service alive during the load, even if the view model is destroyed
    // meanwhile.
    const auto storeList = storeList_;
    // The store list may not be in memory yet (a first start, a list the
    // cache could not give): it is loaded first, from the cache when fresh,
    // and a failure becomes Error, so the page offers to try again.
    auto show = [this, self, storeList, mode]() -> QCoro::Task<void> {
        auto load = storeList->LoadAsync(false);
        co_await std::move(load);
        if (self) ShowStores(mode);
    };
    // The lambda's coroutine reads its captures from the lambda object, so `show` must stay a
    // local of this frame until the wait ends.
    auto run = TryExecuteAsync(show, false);
    co_await std::move(run);
}

void StoreListViewModel::ShowStores(int mode) {
    StoreCollection& rows = *Stores();
    while (!rows.IsEmpty()) rows.RemoveAt(rows.Count() - 1);

    // A missing store list counts as an empty one and leaves the page without rows.
    QList<std::shared_ptr<Store>> stores = openingHours_->GetStores().value_or(QList<std::shared_ptr<Store>>());
    if (mode == ByDistance) {
        // Stable, so stores at equal distance keep the service's order: 3.2 (A), 1.5 (B), 3.2 (C)
        // becomes B, A, C.
        std::stable_sort(stores.begin(), stores.end(),
                         [](const auto& a, const auto& b) { return a->Distance < b->Distance; });
    } else {
        std::stable_sort(stores.begin(), stores.end(), [](const auto& a, const auto& b) {
            return QString::localeAwareCompare(a->Name, b->Name) < 0;
        });
    }

    // The rows enter as one block: the list grows once, not once per store.
    std::vector<std::shared_ptr<StoreItem>> made;
    made.reserve(static_cast<size_t>(stores.size()));
    for (const auto& store : stores) {
        // Must come before the mapping, which reads the store to fill the row.
        if (store->Info1.isEmpty()) store->Info1 = EmptyInfoPlaceholder;
        auto item = std::make_shared<StoreItem>();
        mapper_->Map(*store, *item);
        // Computed once, so the row's number and its text cannot disagree.
        const int distance = StoreDistanceDisplay::WholeDistance(store->Distance, Location());
        item->SetDistance(distance);
        if (mode == ByDistance) item->SetFlag1(true);
        item->SetDistanceText(StoreDistanceDisplay::Text(distance, Location()));
        made.push_back(std::move(item));
    }
    rows.AddRange(std::move(made));
}

QCoro::Task<StoreListViewModel::PinTable> StoreListViewModel::BuildPinsAsync() {
    // Starting empty keeps a second call from doubling the pins.
    pinItems_.clear();
    for (const auto& item : *Stores()) {
        const auto position = item->Position();
        // Skipped rows shift the indexes: if the second of three rows has no position, the third
        // row's pin is at index 1. The pair therefore carries the row itself.
        if (!position) continue;
        toolkit::MapPin pin;
        pin.Kind = toolkit::MapPin::PinKind::Place;
        pin.Latitude = position->Latitude;
        pin.Longitude = position->Longitude;
        pin.Label = item->Name();
        pin.Address = item->Info3();
        pinItems_.append({pin, item});
    }
    co_return PinTable(pinItems_);  // a copy: co_return moves what it is given
}

}  // namespace brevinkart
