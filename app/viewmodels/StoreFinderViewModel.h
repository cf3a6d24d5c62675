#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "app/viewmodels/BaseViewModel.h"
#include "app/viewmodels/MenuEntry.h"
#include "core/entities/Store.h"
#include "core/services/LocationService.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/Event.h"

namespace toolkit {
class IPermissionService;
}

namespace brevinkart {

class ICachedListServiceA;
class IStoreListService;
class MapsNavigationLauncher;
class OpeningHoursService;
class ScanService;
class SettingsStore;

// The store finder of the start page: the product search box, the barcode
// scan, the store nearest to the device (its distance, call, directions and
// store page), and shortcuts to further screens.
//
// The nearest store is the first of the cached stores ordered by distance; it
// is found again at every new device position once the first load succeeded,
// and while the device has a position its id is stored under StoredStoreKey
// for the product screens. The customer's own store (MyStoreKey) is never
// touched here.
//
// Owner and thread: the start page; UI thread. The barcode-scanned message and
// the position handler end with the view model, so a start page left behind
// by a rebuilt navigation no longer reacts to either.
class StoreFinderViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QString searchText READ SearchText WRITE SetSearchText NOTIFY SearchTextChanged)
    Q_PROPERTY(QVariant nearestStore READ NearestStoreValue NOTIFY NearestStoreChanged)
    Q_PROPERTY(bool hasPosition READ HasPosition NOTIFY HasPositionChanged)
    Q_PROPERTY(bool hasNoPosition READ HasNoPosition NOTIFY HasNoPositionChanged)
    Q_PROPERTY(QString distanceText READ DistanceText NOTIFY DistanceTextChanged)
    Q_PROPERTY(QVariant selectedShortcut READ SelectedShortcut WRITE SetSelectedShortcut)
    Q_PROPERTY(toolkit::Command* navigateToPageKindCommand READ NavigateToPageKindCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* scanCommand READ ScanCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* searchCommand READ SearchCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* openFeaturePage36Command READ OpenFeaturePage36Command CONSTANT)
    Q_PROPERTY(toolkit::Command* openPageKind1Command READ OpenPageKind1Command CONSTANT)
    Q_PROPERTY(toolkit::Command* directionsCommand READ DirectionsCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* callStoreCommand READ CallStoreCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* chooseRegionCommand READ ChooseRegionCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* openNearestStoreCommand READ OpenNearestStoreCommand CONSTANT)

public:
    // A search needs at least this many characters once the blanks around
    // the text are removed; a shorter one raises SearchTextTooShort.
    static constexpr int MinimumSearchLength = 3;
    // Analytics action of the directions to a store (the call uses
    // BaseViewModel::CallActionText).
    static QString DirectionsActionText();
    // Removed from telephone numbers before dialling, as are the blanks.
    static inline const QString NumberSeparator = QStringLiteral("-");

    // Resolves its services from the installed container (the scanner, the
    // maps application and the page factory when they are used); subscribes
    // to BarcodeScannedMessage and to the location service's PositionChanged.
    explicit StoreFinderViewModel(QObject* parent = nullptr);
    ~StoreFinderViewModel() override;

    QString SearchText() const { return searchText_; }
    void SetSearchText(const QString& value);

    std::shared_ptr<Store> NearestStore() const { return nearestStore_; }
    // Notifies NearestStore and DistanceText, also when the store stayed.
    void SetNearestStore(std::shared_ptr<Store> store);
    QVariant NearestStoreValue() const;

    bool HasPosition() const { return hasPosition_; }
    // Notifies HasPosition and HasNoPosition, also when the value stayed.
    void SetHasPosition(bool value);
    bool HasNoPosition() const { return !hasPosition_; }

    // Run when scanning is not allowed; set by the page.
    std::function<void()> CameraPermissionDeniedAction;

    // The nearest store's distance as a whole number in the region's unit; 0
    // without a nearest store.
    int GetDistanceForDisplay() const;
    // GetDistanceForDisplay, the separator and the unit text.
    QString DistanceText() const;

    // Written by the shortcut list: runs the chosen entry (ExecuteMenuEntry);
    // nothing for an empty value. Always reads as empty.
    QVariant SelectedShortcut() const { return {}; }
    void SetSelectedShortcut(const QVariant& entry);
    // Runs the entry's command with no parameter; nothing without an entry
    // or a command.
    void ExecuteMenuEntry(const std::optional<MenuEntry>& entry);

    // Loads the store list and the information entries (from the cache when
    // fresh) and finds the nearest store. False after an error was raised;
    // IsLoaded turns true on success.
    QCoro::Task<bool> LoadAsync();
    // Finds the nearest store again and, while the device has a position,
    // stores its id under StoredStoreKey. No store list yet counts as none.
    QCoro::Task<void> UpdateNearestStoreAsync();
    // Opens the camera scanner; a failure is reported, not raised.
    QCoro::Task<void> ScanAsync();
    // Without number separators and blanks around it.
    static QString CleanPhoneNumber(const QString& number);

    toolkit::Command* NavigateToPageKindCommand();
    toolkit::Command* ScanCommand();
    toolkit::Command* SearchCommand();
    toolkit::Command* OpenFeaturePage36Command();
    toolkit::Command* OpenPageKind1Command();
    toolkit::Command* DirectionsCommand();
    toolkit::Command* CallStoreCommand();
    toolkit::Command* ChooseRegionCommand();
    toolkit::Command* OpenNearestStoreCommand();

    // The actions behind the commands.
    void NavigateToPageKind(int kind);
    QCoro::Task<void> ScanWithPermissionAsync();
    void Search();
    QCoro::Task<void> OpenFeaturePage36Async();
    QCoro::Task<void> OpenPageKind1Async();
    void ShowDirections();
    void CallStore();
    void ChooseRegion();
    QCoro::Task<void> OpenNearestStoreAsync();

    // The barcode-scanned message: a product search for the text as scanned,
    // posted to the UI thread.
    void OnBarcodeScanned(QObject* sender, const QString& text);

Q_SIGNALS:
    void SearchTextChanged();
    void NearestStoreChanged();
    void HasPositionChanged();
    void HasNoPositionChanged();
    void DistanceTextChanged();
    // The search was refused: the text was too short.
    void SearchTextTooShort(QObject* sender);

private:
    void OnPositionChanged();
    QCoro::Task<void> RefreshAfterPositionChangeAsync();
    // Runs `open` under the busy guard; a tap while busy does nothing.
    QCoro::Task<void> PushGuardedAsync(std::function<QCoro::Task<toolkit::ui::Page*>()> open);
    toolkit::Command* Cached(toolkit::Command*& field, const std::function<toolkit::Command*()>& make);

    std::shared_ptr<OpeningHoursService> openingHours_;
    std::shared_ptr<SettingsStore> settings_;
    std::shared_ptr<IStoreListService> storeList_;
    std::shared_ptr<ICachedListServiceA> entryList_;
    std::shared_ptr<toolkit::IPermissionService> permissions_;
    toolkit::Event<LocationService*, const PositionChangedEventArgs&>::Handle positionHandle_ = 0;

    QString searchText_;
    std::shared_ptr<Store> nearestStore_;
    bool hasPosition_ = false;

    toolkit::Command* navigateToPageKindCommand_ = nullptr;
    toolkit::Command* scanCommand_ = nullptr;
    toolkit::Command* searchCommand_ = nullptr;
    toolkit::Command* openFeaturePage36Command_ = nullptr;
    toolkit::Command* openPageKind1Command_ = nullptr;
    toolkit::Command* directionsCommand_ = nullptr;
    toolkit::Command* callStoreCommand_ = nullptr;
    toolkit::Command* chooseRegionCommand_ = nullptr;
    toolkit::Command* openNearestStoreCommand_ = nullptr;
};

}  // namespace brevinkart
