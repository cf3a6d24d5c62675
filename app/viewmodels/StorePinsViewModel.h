#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QPair>
#include <memory>

#include "app/viewmodels/BaseViewModel.h"
#include "core/entities/Store.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/MapPin.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

class IStoreListService;

// The stores of a store map and one map pin per store.
//
// Owner and thread: the store map page; UI thread.
class StorePinsViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* stores READ StoresModel CONSTANT)
    Q_PROPERTY(toolkit::Command* reloadCommand READ ReloadCommand CONSTANT)

public:
    using StoreCollection = toolkit::ObservableCollection<std::shared_ptr<Store>>;
    // Each pin with the store it stands for, in store order.
    using PinTable = QList<QPair<toolkit::MapPin, std::shared_ptr<Store>>>;

    explicit StorePinsViewModel(QObject* parent = nullptr);
    ~StorePinsViewModel() override;

    const StoreCollection& Stores() const { return stores_; }
    QAbstractItemModel* StoresModel() const { return storesModel_.get(); }
    const PinTable& Pins() const { return pins_; }

    toolkit::Command* ReloadCommand();

    // Loads the store list when it is not in memory (from the cache when
    // fresh), takes its stores again and raises StoresLoaded; does nothing
    // while busy. A failed load raises Error instead and keeps the stores.
    QCoro::Task<void> ReloadStoresAsync();
    // One place pin per store with a position, labelled with its name and
    // addressed with its Info3, in store order. A store without a position
    // gets no pin.
    QCoro::Task<PinTable> BuildPinsAsync();

Q_SIGNALS:
    void StoresLoaded(QObject* sender);

private:
    std::shared_ptr<IStoreListService> storeList_;
    StoreCollection stores_;
    std::unique_ptr<toolkit::ListModelAdapter> storesModel_;
    PinTable pins_;
    toolkit::Command* reloadCommand_ = nullptr;
};

}  // namespace brevinkart
