#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

#include "app/shell/StoreItem.h"
#include "app/viewmodels/BaseViewModel.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/MapPin.h"
#include "toolkit/data/ObservableCollection.h"

namespace toolkit {
class ObjectMapper;
}

namespace brevinkart {

class IStoreListService;
class OpeningHoursService;

// The store list page's rows: every store of the chain, by name or nearest
// first, each with its distance in the region's unit, and the map pins of the
// page's map mode with the row each pin stands for.
//
// Owner and thread: the store list page; UI thread. IsBusy keeps two
// rebuilds from interleaving.
class StoreListViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* stores READ StoresModel NOTIFY StoresChanged)
    Q_PROPERTY(toolkit::Command* sortByNameCommand READ SortByNameCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* sortByDistanceCommand READ SortByDistanceCommand CONSTANT)

public:
    using StoreCollection = toolkit::ObservableCollection<std::shared_ptr<StoreItem>>;
    // Each pin with the row it stands for, in row order.
    using PinTable = QList<QPair<toolkit::MapPin, std::shared_ptr<StoreItem>>>;

    // Sort modes of LoadAsync and ShowStoresAsync; any other mode sorts by name.
    static constexpr int ByName = 0;
    static constexpr int ByDistance = 1;

    // Put in place of a store's empty Info1.
    static inline const QString EmptyInfoPlaceholder = QStringLiteral("-");
    // Analytics action and labels of the two sort commands.
    static QString StoreListActionText();
    static QString ByNameLabelText();
    static QString ByDistanceLabelText();

    explicit StoreListViewModel(QObject* parent = nullptr);
    ~StoreListViewModel() override;

    // The rows; the same collection object for the view model's life unless
    // SetStores replaces it.
    const std::shared_ptr<StoreCollection>& Stores();
    void SetStores(std::shared_ptr<StoreCollection> stores);
    QAbstractItemModel* StoresModel();

    const PinTable& PinItems() const { return pinItems_; }
    void SetPinItems(PinTable pins) { pinItems_ = std::move(pins); }

    toolkit::Command* SortByNameCommand();
    toolkit::Command* SortByDistanceCommand();

    // The first load: ShowStoresAsync, then Loaded, then IsLoaded. Later calls
    // do nothing.
    QCoro::Task<void> LoadAsync(int mode);
    // Loads the store list when it is not in memory (from the cache when
    // fresh), then rebuilds the rows in `mode`; does nothing while busy. A
    // failure (of the load too) raises Error; the rows made before it stay.
    QCoro::Task<void> ShowStoresAsync(int mode);
    // One place pin per row with a position, labelled with the store's name
    // and addressed with its Info3, in row order. A row without a position
    // gets no pin.
    QCoro::Task<PinTable> BuildPinsAsync();

Q_SIGNALS:
    void StoresChanged();
    // After the first load, once.
    void Loaded(QObject* sender);

private:
    QCoro::Task<void> SortAsync(int mode, const QString& label);
    // Throws what fails; the caller is busy and reports it.
    void ShowStores(int mode);

    std::shared_ptr<OpeningHoursService> openingHours_;
    std::shared_ptr<IStoreListService> storeList_;
    std::shared_ptr<toolkit::ObjectMapper> mapper_;
    std::shared_ptr<StoreCollection> stores_;
    std::unique_ptr<toolkit::ListModelAdapter> storesModel_;
    PinTable pinItems_;
    toolkit::Command* sortByNameCommand_ = nullptr;
    toolkit::Command* sortByDistanceCommand_ = nullptr;
};

}  // namespace brevinkart
