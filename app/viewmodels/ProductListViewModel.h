#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "app/shell/PriceConverter.h"
#include "app/viewmodels/BaseViewModel.h"
#include "core/entities/Product.h"
#include "core/entities/Store.h"
#include "core/services/IApiServiceA.h"
#include "core/services/SavedProductList.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace toolkit {
class IPermissionService;
class IToastNotifier;
class ObjectMapper;
}  // namespace toolkit

namespace brevinkart {

class CampaignBadgeSetting;
class CurrentListService;
class IProductListService;
class OpeningHoursService;
class ProductDetailsModel;
class ProductListItemViewModel;
class ScanService;
class SettingsStore;
class ShareService;

// The saved product list screen: the entries of the current saved list as rows with the
// products' current data, sorted by one of five orders the device remembers, the totals of the
// list and of its ticked-off rows, and the user's actions on the list (scan, add a scanned
// product, clear, share, open the store list, choose, create and delete lists).
//
// The page hands it the list name and its callbacks, answers its messages (ConfirmActionMessage,
// ShowOptionsMessage, ConfirmItemActionMessage, with this view model as sender) and calls
// RefreshAsync when shown again. A full load and a refresh never overlap: one waits for the
// other, so rows are neither doubled nor lost.
//
// The scanner and the campaign-badge setting are looked up when first used, so the view model
// can be made where the host has no scanner.
//
// Owner and thread: made by the container for its page, which owns it; UI thread only.
class ProductListViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* items READ ItemsModel NOTIFY ItemsChanged)
    Q_PROPERTY(QString currentListName READ CurrentListName WRITE SetCurrentListName NOTIFY CurrentListNameChanged)
    Q_PROPERTY(QString infoHeadline READ InfoHeadline NOTIFY InfoHeadlineChanged)
    Q_PROPERTY(bool hasSelectedStore READ HasSelectedStore NOTIFY HasSelectedStoreChanged)
    Q_PROPERTY(bool hasNoSelectedStore READ HasNoSelectedStore NOTIFY HasNoSelectedStoreChanged)
    Q_PROPERTY(int storeId READ StoreId NOTIFY StoreIdChanged)
    Q_PROPERTY(bool isEmpty READ IsEmpty NOTIFY IsEmptyChanged)
    Q_PROPERTY(bool noticeFlag READ NoticeFlag NOTIFY NoticeFlagChanged)
    Q_PROPERTY(bool hasItems READ HasItems NOTIFY HasItemsChanged)
    Q_PROPERTY(bool showCampaignBadge READ ShowCampaignBadge NOTIFY ShowCampaignBadgeChanged)
    Q_PROPERTY(bool isReady READ IsReady NOTIFY IsReadyChanged)
    Q_PROPERTY(bool isNotReady READ IsNotReady NOTIFY IsNotReadyChanged)
    Q_PROPERTY(bool canDeleteList READ CanDeleteList NOTIFY CanDeleteListChanged)
    Q_PROPERTY(QString totalText READ TotalText NOTIFY TotalTextChanged)
    Q_PROPERTY(QString checkedTotalText READ CheckedTotalText NOTIFY CheckedTotalTextChanged)
    Q_PROPERTY(toolkit::Command* addScannedProductCommand READ AddScannedProductCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* goBackCommand READ GoBackCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* showSortOptionsCommand READ ShowSortOptionsCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* clearListCommand READ ClearListCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* clearListConfirmedCommand READ ClearListConfirmedCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* showStoresCommand READ ShowStoresCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* shareListCommand READ ShareListCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* scanCommand READ ScanCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* chooseListCommand READ ChooseListCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* deleteListCommand READ DeleteListCommand CONSTANT)

public:
    using Row = std::shared_ptr<ProductListItemViewModel>;
    using RowCollection = toolkit::ObservableCollection<Row>;

    // The settings key of the remembered sort order (a 32-bit number).
    static inline const QString SortOptionKey = QStringLiteral("brevinkart.list.sort-option");
    // The order of a new device: by price.
    static constexpr int DefaultSortOption = 3;
    // ComputeSortKey of a row without a usable place: after every placed row.
    static constexpr int NoPlaceSortKey = 999999;
    // Analytics actions.
    static inline const QString SortActionText = QStringLiteral("sort");
    static inline const QString ClearActionText = QStringLiteral("clear");
    static inline const QString ShareActionText = QStringLiteral("share");
    // A code is searched as free words: the service matches a word of 8 to 14 digits with the
    // product's barcode.
    static inline const QString CodeSearchPrefix = QStringLiteral("");
    // The message of the scan warnings and of a shared link.
    static inline const QString ToastMessageText = QStringLiteral("Brevinkart");
    // A shared list's link is this address followed by the share identifier.
    static inline const QString ShareLinkPrefix = QStringLiteral("https://www.brevinkart.example/lists/");
    static constexpr double ToastSeconds = 3.0;
    // Payload of ConfirmActionMessage and ShowOptionsMessage.
    static inline const QString OneBlank = QStringLiteral(" ");

    // The store used while none is chosen, by the region's market text.
    static int DefaultStoreOfMarket(const QString& marketText);

    // Resolves its services from the installed container.
    explicit ProductListViewModel(QObject* parent = nullptr);
    ~ProductListViewModel() override;

    // Rows, in display order. Replaced (and Items notified) by a refresh.
    const std::shared_ptr<RowCollection>& Items() const { return items_; }
    QAbstractItemModel* ItemsModel() const { return itemsModel_.get(); }

    QString CurrentListName() const;
    void SetCurrentListName(const QString& name);
    // The name of the list the rows show.
    QString ListName() const { return listName_; }

    const std::shared_ptr<Store>& SelectedStore() const { return selectedStore_; }
    void SetSelectedStore(std::shared_ptr<Store> store);
    bool HasSelectedStore() const { return selectedStore_ != nullptr; }
    bool HasNoSelectedStore() const { return selectedStore_ == nullptr; }
    // The selected store's name for the page's header; empty without a store.
    QString InfoHeadline() const;

    int StoreId() const { return storeId_; }
    void SetStoreId(int value);
    int ActiveStoreId() const { return activeStoreId_; }
    bool IsEmpty() const { return isEmpty_; }
    void SetIsEmpty(bool value);
    bool NoticeFlag() const { return noticeFlag_; }
    void SetNoticeFlag(bool value);
    bool HasItems() const { return hasItems_; }
    void SetHasItems(bool value);
    bool ShowCampaignBadge() const { return showCampaignBadge_; }
    bool IsReady() const { return isReady_; }
    void SetIsReady(bool value);
    bool IsNotReady() const { return !isReady_; }
    // Whether the customer has more than one list, so that the current one may be deleted (the
    // last list is kept). Read at every load and refresh; a change raises ViewStateChanged.
    bool CanDeleteList() const { return canDeleteList_; }

    int SortOption() const { return sortOption_; }
    void SetSortOption(int value) { sortOption_ = value; }
    bool IsShowingSubPage() const { return isShowingSubPage_; }
    void SetIsShowingSubPage(bool value) { isShowingSubPage_ = value; }
    bool IsScanning() const { return isScanning_; }
    bool IgnoreStoredStore() const { return ignoreStoredStore_; }
    void SetIgnoreStoredStore(bool value) { ignoreStoredStore_ = value; }
    bool SkipEntryLoad() const { return skipEntryLoad_; }
    void SetSkipEntryLoad(bool value) { skipEntryLoad_ = value; }
    bool PageFlag() const { return pageFlag_; }
    void SetPageFlag(bool value) { pageFlag_ = value; }
    QObject* PageTag() const { return pageTag_; }
    void SetPageTag(QObject* value) { pageTag_ = value; }
    const std::shared_ptr<Product>& ScannedProduct() const { return scannedProduct_; }
    void SetScannedProduct(std::shared_ptr<Product> product) { scannedProduct_ = std::move(product); }

    // Callbacks the page sets; each runs only when set.
    std::function<void()> CameraPermissionDeniedAction;
    std::function<void(const QStringList&)> ChooseListAction;
    std::function<QCoro::Task<bool>()> ConfirmDeleteList;

    // The total of all rows and of the ticked-off rows, as shown.
    QString TotalText() const;
    QString CheckedTotalText() const;
    static double LineTotal(const ProductListItemViewModel& row);

    toolkit::Command* AddScannedProductCommand() const { return addScannedProductCommand_; }
    toolkit::Command* GoBackCommand() const { return goBackCommand_; }
    toolkit::Command* ShowSortOptionsCommand() const { return showSortOptionsCommand_; }
    toolkit::Command* ClearListCommand() const { return clearListCommand_; }
    toolkit::Command* ClearListConfirmedCommand() const { return clearListConfirmedCommand_; }
    toolkit::Command* ShowStoresCommand() const { return showStoresCommand_; }
    toolkit::Command* ShareListCommand() const { return shareListCommand_; }
    toolkit::Command* ScanCommand() const { return scanCommand_; }
    toolkit::Command* ChooseListCommand() const { return chooseListCommand_; }
    toolkit::Command* DeleteListCommand() const { return deleteListCommand_; }

    // Loading (a full rebuild of the rows; failures are raised as Error) and refreshing in
    // place (a full load when the current list changed; other failures go to the caller). The
    // products' current data is asked for in requests the service accepts; when it cannot be
    // had, both show the stored rows and raise Error, so the customer may try again. Both show
    // the stored entries as they are once the data is there: nothing removed meanwhile returns.
    QCoro::Task<void> LoadAsync();
    QCoro::Task<void> RefreshAsync();
    // Applies the user's chosen store (MyStoreKey).
    QCoro::Task<void> LoadStoreAsync();
    Row CreateItem(const std::shared_ptr<ProductListEntry>& entry, std::shared_ptr<ProductDetailsModel> model);
    // Fills a row from an entry and its product's model: texts, quantity, check mark, prices,
    // offer and campaign marks, the model, the store to ask for stock.
    void FillItem(ProductListItemViewModel& row, const ProductListEntry& entry,
                  std::shared_ptr<ProductDetailsModel> model) const;
    // Copies a product onto a details model: the mapped fields and those the list reads (number,
    // name, codes, prices, offer and campaign flags).
    void FillDetails(const Product& product, ProductDetailsModel& model) const;
    // A stable ascending sort by SortOption; any other order than 0 to 4 leaves the rows as they are.
    QList<Row> Sort(QList<Row> rows) const;
    static int ComputeSortKey(const ProductListItemViewModel& row);
    // Re-sorts the shown rows when `track` is set or the order follows the check marks.
    QCoro::Task<void> ApplySortAsync(bool track);
    void RefreshTotals();
    void UpdateEmptyState();
    void RemoveItem(qint64 productId);
    void RaiseViewStateChanged(const QString& propertyName);

    // The actions.
    void HandleScannedCode(const QString& text);
    QCoro::Task<void> SearchByCodeAsync(QString text);
    QCoro::Task<void> ScanAsync();
    QCoro::Task<void> ScanWithPermissionAsync();
    QCoro::Task<void> AddScannedProductAsync();
    void ShowSortOptions();
    QCoro::Task<void> GoBackAsync();
    QCoro::Task<void> ConfirmClearAsync();
    QCoro::Task<void> ClearListAsync();
    QCoro::Task<void> ShowStoresAsync();
    QCoro::Task<void> ShareListAsync();
    // The share identifier, or null when sharing failed (the failure reported to analytics; the
    // customer learns of it once, through ShareFailed, and stays on the list).
    QCoro::Task<QString> ShareAsync();
    QCoro::Task<void> ChooseListAsync();
    QCoro::Task<void> DeleteListAsync();
    // After ChooseListAction: shows the named list (starts a refresh without waiting).
    void SelectList(const QString& name);
    // Creates the named list, makes it current and shows it once it exists.
    QCoro::Task<void> CreateList(QString name);
    void RaiseShareFailed();

Q_SIGNALS:
    void ItemsChanged();
    void CurrentListNameChanged();
    void InfoHeadlineChanged();
    void HasSelectedStoreChanged();
    void HasNoSelectedStoreChanged();
    void StoreIdChanged();
    void IsEmptyChanged();
    void NoticeFlagChanged();
    void HasItemsChanged();
    void ShowCampaignBadgeChanged();
    void IsReadyChanged();
    void IsNotReadyChanged();
    void CanDeleteListChanged();
    void TotalTextChanged();
    void CheckedTotalTextChanged();
    void ViewStateChanged(QObject* sender, const QString& propertyName);
    void ShareFailed(QObject* sender);
    // The gate between a load and a refresh opened.
    void LoadGateOpened();

private:
    QString TotalOf(bool checkedOnly) const;
    void SetIsScanning(bool value) { isScanning_ = value; }
    void SetItems(std::shared_ptr<RowCollection> items);
    void ShowToast(int kind, const QString& title, const QString& text);
    QCoro::Task<void> EnterLoadGateAsync();
    void LeaveLoadGate();
    QCoro::Task<void> LoadRowsAsync();
    QCoro::Task<void> RefreshRowsAsync();

    // The entries of the list, read before and again after their products' current data.
    struct ReadEntries {
        QList<qint64> Asked;              // the numbers the current data was asked for
        ProductList Products;             // the current data the service gave
        std::exception_ptr FetchFailure;  // set when the current data could not be had
        ProductListEntries Entries;       // the entries stored once the data was there
        // Whether the entry of product `id` is shown from its stored product when the service
        // gave no current data for it.
        bool ShowsStored(qint64 id) const;
    };
    // Reads the list's entries and its products' current data in `storeId`; the entries are read
    // again once the data is there, and kept as the entries of the last read.
    QCoro::Task<ReadEntries> ReadEntriesAsync(int storeId);
    // Counts the saved lists for CanDeleteList.
    QCoro::Task<void> UpdateListCountAsync();
    // The details model of an entry: from its fresh product (which the entry then holds, with the
    // stored picture addresses) when there is one, else from its stored product.
    std::shared_ptr<ProductDetailsModel> ModelOf(ProductListEntry& entry, const std::shared_ptr<Product>& fresh) const;

    std::shared_ptr<toolkit::IToastNotifier> toasts_;
    QString listName_;
    std::shared_ptr<IProductListService> productLists_;
    std::optional<ProductListEntries> entries_;
    std::shared_ptr<IApiServiceA> api_;
    std::shared_ptr<SettingsStore> settings_;
    std::shared_ptr<OpeningHoursService> openingHours_;
    QObject* pageTag_ = nullptr;
    std::shared_ptr<IApiServiceA> searchApi_;
    std::shared_ptr<Product> scannedProduct_;
    std::shared_ptr<CurrentListService> currentList_;
    PriceConverter priceConverter_;
    std::shared_ptr<Store> selectedStore_;
    std::shared_ptr<RowCollection> items_;
    std::unique_ptr<toolkit::ListModelAdapter> itemsModel_;
    std::shared_ptr<toolkit::IPermissionService> permissions_;
    std::shared_ptr<ShareService> share_;
    std::shared_ptr<toolkit::ObjectMapper> mapper_;

    bool ignoreStoredStore_ = false;
    bool isShowingSubPage_ = false;
    bool isScanning_ = false;
    bool skipEntryLoad_ = false;
    int sortOption_ = 0;
    int storeId_ = 0;
    bool isEmpty_ = false;
    bool noticeFlag_ = false;
    bool hasItems_ = false;
    bool showCampaignBadge_ = false;
    int activeStoreId_ = 0;
    bool isReady_ = false;
    bool pageFlag_ = false;
    bool loadGateClosed_ = false;
    bool canDeleteList_ = false;

    toolkit::Command* addScannedProductCommand_ = nullptr;
    toolkit::Command* goBackCommand_ = nullptr;
    toolkit::Command* showSortOptionsCommand_ = nullptr;
    toolkit::Command* clearListCommand_ = nullptr;
    toolkit::Command* clearListConfirmedCommand_ = nullptr;
    toolkit::Command* showStoresCommand_ = nullptr;
    toolkit::Command* shareListCommand_ = nullptr;
    toolkit::Command* scanCommand_ = nullptr;
    toolkit::Command* chooseListCommand_ = nullptr;
    toolkit::Command* deleteListCommand_ = nullptr;
};

}  // namespace brevinkart
