#include "app/viewmodels/StorePinsViewModel.h"

#include <QPointer>

#include "core/services/IStoreListService.h"
#include "core/services/ServiceResolver.h"

namespace brevinkart {

StorePinsViewModel::StorePinsViewModel(QObject* parent)
    : BaseViewModel(parent),
      storeList_(ServiceResolver::Resolve<IStoreListService>()),
      storesModel_(std::make_unique<toolkit::ListModelAdapter>(stores_)) {}

StorePinsViewModel::~StorePinsViewModel() { storesModel_.reset(); }

toolkit::Command* StorePinsViewModel::ReloadCommand() {
    if (!reloadCommand_)
        reloadCommand_ = new toolkit::Command([this]() -> QCoro::Task<void> { return ReloadStoresAsync(); }, this);
    return reloadCommand_;
}

QCoro::Task<void> StorePinsViewModel::ReloadStoresAsync() {
    if (IsBusy()) co_return;
    QPointer<StorePinsViewModel> self(this);
    const auto storeList = storeList_;
    // The store list may not be in memory yet: it is loaded first (from the
    // cache when fresh), and a failure becomes Error so the page offers to
    // try again.
    auto reload = [this, self, storeList]() -> QCoro::Task<void> {
        auto load = storeList->LoadAsync(false);
        co_await std::move(load);
        if (!self) co_return;
        while (!stores_.IsEmpty()) stores_.RemoveAt(stores_.Count() - 1);
        for (const auto& store : storeList->Stores().value_or(QList<std::shared_ptr<Store>>())) stores_.Add(store);
    };
    auto run = TryExecuteAsync(reload, false);
    const bool loaded = co_await std::move(run);
    if (self && loaded) Q_EMIT StoresLoaded(this);
}

QCoro::Task<StorePinsViewModel::PinTable> StorePinsViewModel::BuildPinsAsync() {
    pins_.clear();
    for (const auto& store : stores_) {
        if (!store->Position) continue;
        toolkit::MapPin pin;
        pin.Kind = toolkit::MapPin::PinKind::Place;
        pin.Latitude = store->Position->Latitude;
        pin.Longitude = store->Position->Longitude;
        pin.Label = store->Name;
        pin.Address = store->Info3;
        pins_.append({pin, store});
    }
    co_return PinTable(pins_);  // a copy: co_return moves what it is given
}

}  // namespace brevinkart
