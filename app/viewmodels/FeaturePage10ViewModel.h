#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "app/shell/GroupedCollection.h"
#include "app/shell/StoreItem.h"
#include "app/viewmodels/BaseViewModel.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace toolkit {
class ObjectMapper;
}

namespace brevinkart {

class IApiServiceA;
class OpeningHoursService;
class SettingsStore;
struct Store;

// The stores that may stock a product: every store as a row that can show the
// product's stock status there, in one of three orders, and the choice of the
// customer's own store (MyStoreKey).
//
// Owner and thread: the store availability page; UI thread.
class FeaturePage10ViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* stores READ StoresModel NOTIFY StoresChanged)
    Q_PROPERTY(
        brevinkart::StoreItem* selectedStore READ SelectedStore WRITE SetSelectedStore NOTIFY SelectedStoreChanged)
    Q_PROPERTY(qint64 productId READ ProductId WRITE SetProductId NOTIFY ProductIdChanged)
    Q_PROPERTY(bool hasProduct READ HasProduct NOTIFY HasProductChanged)
    Q_PROPERTY(bool showsDistances READ ShowsDistances NOTIFY ShowsDistancesChanged)
    Q_PROPERTY(toolkit::Command* chooseStoreCommand READ ChooseStoreCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* checkStockCommand READ CheckStockCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* sortByDistanceCommand READ SortByDistanceCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* sortByInfo3Command READ SortByInfo3Command CONSTANT)

public:
    using Row = std::shared_ptr<StoreItem>;
    using Group = GroupedCollection<Row>;
    // The groups of the list: one, with an empty key, so the rows show flat.
    using GroupCollection = toolkit::ObservableCollection<std::shared_ptr<Group>>;

    explicit FeaturePage10ViewModel(QObject* parent = nullptr);
    ~FeaturePage10ViewModel() override;

    const std::shared_ptr<GroupCollection>& Stores() const { return stores_; }
    void SetStores(std::shared_ptr<GroupCollection> stores);
    // The rows of the one group, for the list.
    QAbstractItemModel* StoresModel() const { return storesModel_.get(); }

    StoreItem* SelectedStore() const { return selectedStore_; }
    void SetSelectedStore(StoreItem* store);
    qint64 ProductId() const { return productId_; }
    // Notifies ProductId and HasProduct.
    void SetProductId(qint64 value);
    bool HasProduct() const { return productId_ > 0; }
    bool ShowsDistances() const { return showsDistances_; }
    // Sets every current row's distance display, then the flag.
    void SetShowsDistance(bool value);

    // Stores the id under MyStoreKey.
    QCoro::Task<void> SetMyStoreAsync(int storeId);
    // Fetches the product's stock status in the row's store, once per row;
    // nothing without a product, and nothing while the row's query runs.
    // While it runs the row shows it is loading (Flag3);
    // afterwards the status is known, and a failed query leaves the "no
    // status" value (and is reported).
    QCoro::Task<void> CheckStockAsync(StoreItem* row);
    // The first build (nearest first, then by Info3), once.
    QCoro::Task<void> LoadAsync();
    QCoro::Task<void> BuildByDistanceAndInfo3Async();
    QCoro::Task<void> BuildByDistanceAsync();
    QCoro::Task<void> BuildByInfo3Async();

    // Takes the tapped StoreItem and makes it the customer's store.
    toolkit::Command* ChooseStoreCommand();
    // Takes a row (StoreItem) and runs CheckStockAsync.
    toolkit::Command* CheckStockCommand();
    toolkit::Command* SortByDistanceCommand();
    toolkit::Command* SortByInfo3Command();

Q_SIGNALS:
    void StoresChanged();
    void SelectedStoreChanged();
    void ProductIdChanged();
    void HasProductChanged();
    void ShowsDistancesChanged();

private:
    using Order = std::function<bool(const std::shared_ptr<Store>&, const std::shared_ptr<Store>&)>;
    void Build(const Order& before);
    Row FindRow(const StoreItem* row) const;

    std::shared_ptr<OpeningHoursService> openingHours_;
    std::shared_ptr<SettingsStore> settings_;
    std::shared_ptr<IApiServiceA> api_;
    std::shared_ptr<toolkit::ObjectMapper> mapper_;
    std::shared_ptr<GroupCollection> stores_;
    std::unique_ptr<toolkit::ListModelAdapter> storesModel_;
    QPointer<StoreItem> selectedStore_;
    qint64 productId_ = 0;
    bool showsDistances_ = false;
    toolkit::Command* chooseStoreCommand_ = nullptr;
    toolkit::Command* checkStockCommand_ = nullptr;
    toolkit::Command* sortByDistanceCommand_ = nullptr;
    toolkit::Command* sortByInfo3Command_ = nullptr;
};

}  // namespace brevinkart
