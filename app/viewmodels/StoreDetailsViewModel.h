#pragma once

#include <QAbstractItemModel>
#include <QDateTime>
#include <QString>
#include <memory>

#include "app/shell/DayOpeningHours.h"
#include "app/shell/StoreItem.h"
#include "app/viewmodels/BaseViewModel.h"
#include "app/viewmodels/KeyValueRow.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace toolkit {
class IClock;
class ObjectMapper;
}  // namespace toolkit

namespace brevinkart {

class MapsNavigationLauncher;
class OpeningHoursService;
class SettingsStore;

// The store page: one store's values, whether it is open now, whether it is
// the customer's own store, the opening hours of the next 21 days, and the
// call, directions and my-store actions. The page sets StoreId, then starts
// LoadAsync.
//
// "Now", today and tomorrow come from the container's toolkit::IClock; the
// maps application is looked up when a route is asked for.
// Owner and thread: the store page; UI thread.
class StoreDetailsViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(brevinkart::StoreItem* store READ StoreObject NOTIFY StoreChanged)
    Q_PROPERTY(QAbstractItemModel* upcomingHours READ UpcomingHoursModel NOTIFY UpcomingHoursChanged)
    Q_PROPERTY(QAbstractItemModel* extraRowsA READ ExtraRowsAModel NOTIFY ExtraRowsAChanged)
    Q_PROPERTY(QAbstractItemModel* extraRowsB READ ExtraRowsBModel CONSTANT)
    Q_PROPERTY(QString extraTextA READ ExtraTextA WRITE SetExtraTextA NOTIFY ExtraTextAChanged)
    Q_PROPERTY(QString extraTextB READ ExtraTextB WRITE SetExtraTextB NOTIFY ExtraTextBChanged)
    Q_PROPERTY(bool isMyStore READ IsMyStore NOTIFY IsMyStoreChanged)
    Q_PROPERTY(bool isOpenNow READ IsOpenNow NOTIFY IsOpenNowChanged)
    Q_PROPERTY(int storeId READ StoreId WRITE SetStoreId NOTIFY StoreIdChanged)
    Q_PROPERTY(toolkit::Command* directionsCommand READ DirectionsCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* callCommand READ CallCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* toggleMyStoreCommand READ ToggleMyStoreCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* loadCommand READ LoadCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* navigateCommand READ NavigateCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* appearingCommand READ AppearingCommand CONSTANT)

public:
    using RowCollection = toolkit::ObservableCollection<KeyValueRow>;

    // How many days the opening-hours table shows, today first.
    static constexpr int UpcomingDays = 21;
    // The texts of the opening-hours rows: day name, day of month, month
    // name; opening and closing time (written as DayOpeningHours writes them).
    static inline const QString DayFormat = QStringLiteral("{0} {1} {2}");
    static inline const QString NoteSeparator = QStringLiteral(", ");
    static inline const QString HoursFormat = DayOpeningHours::RangeFormat;
    // Analytics action of opening a store page.
    static QString StorePageActionText();

    explicit StoreDetailsViewModel(QObject* parent = nullptr);
    ~StoreDetailsViewModel() override;

    // The shown store: the same item for the view model's life, filled by
    // LoadAsync.
    const std::shared_ptr<StoreItem>& Store() const { return store_; }
    StoreItem* StoreObject() const { return store_.get(); }
    void SetStore(std::shared_ptr<StoreItem> store);

    RowCollection& UpcomingHours() { return *upcomingHours_; }
    QAbstractItemModel* UpcomingHoursModel() const { return upcomingHoursModel_.get(); }
    RowCollection& ExtraRowsA() { return *extraRowsA_; }
    QAbstractItemModel* ExtraRowsAModel() const { return extraRowsAModel_.get(); }
    RowCollection& ExtraRowsB() { return *extraRowsB_; }
    QAbstractItemModel* ExtraRowsBModel() const { return extraRowsBModel_.get(); }
    QString ExtraTextA() const { return extraTextA_; }
    void SetExtraTextA(const QString& value);
    QString ExtraTextB() const { return extraTextB_; }
    void SetExtraTextB(const QString& value);

    bool IsMyStore() const { return isMyStore_; }
    void SetIsMyStore(bool value);
    bool IsOpenNow() const { return isOpenNow_; }
    void SetIsOpenNow(bool value);
    int StoreId() const { return storeId_; }
    void SetStoreId(int value);

    toolkit::Command* DirectionsCommand();
    toolkit::Command* CallCommand();
    toolkit::Command* ToggleMyStoreCommand();
    toolkit::Command* LoadCommand();
    toolkit::Command* NavigateCommand();
    // Run by the page on every appearance: the open-now and my-store checks
    // again (the rows stay as they are).
    toolkit::Command* AppearingCommand();

    // Fills Store, the opening-hours rows, IsMyStore and IsOpenNow for
    // StoreId; does nothing while busy. The store's values and the rows are
    // in place before its first wait. A store id not in the cached list
    // raises Error (generic text, LookupException) and leaves Store empty;
    // other failures are reported to analytics.
    QCoro::Task<void> LoadAsync();
    // Makes the store the customer's own, or none (-1) when it is already;
    // IsMyStore flips and MyStoreChanged follows only once the setting is
    // written. A failed write raises Error and changes nothing.
    QCoro::Task<void> ToggleMyStoreAsync();
    // The maps application with a route to the store; does nothing while
    // busy or for a store without a position. A failure is reported.
    QCoro::Task<void> NavigateAsync();
    QCoro::Task<void> CheckMyStoreAsync();
    // Open from the opening time up to, not including, the closing time.
    QCoro::Task<void> UpdateOpenNowAsync();
    QCoro::Task<void> RefreshChecksAsync();
    // The rows of the next UpcomingDays days, today first, in place of the
    // rows shown so far.
    void BuildUpcomingHours();
    // "Today", "Tomorrow" or the weekday's name in the current culture.
    QString GetDayName(const QDateTime& date) const;

    void ShowDirections();
    void CallStore();

Q_SIGNALS:
    void StoreChanged();
    void UpcomingHoursChanged();
    void ExtraRowsAChanged();
    void ExtraTextAChanged();
    void ExtraTextBChanged();
    void IsMyStoreChanged();
    void IsOpenNowChanged();
    void StoreIdChanged();
    // After each toggle of the customer's own store.
    void MyStoreChanged(QObject* sender);

private:
    QDate Today() const;

    std::shared_ptr<StoreItem> store_ = std::make_shared<StoreItem>();
    std::shared_ptr<RowCollection> extraRowsA_ = std::make_shared<RowCollection>();
    std::shared_ptr<RowCollection> upcomingHours_ = std::make_shared<RowCollection>();
    std::shared_ptr<OpeningHoursService> openingHours_;
    std::shared_ptr<SettingsStore> settings_;
    std::shared_ptr<toolkit::ObjectMapper> mapper_;
    std::shared_ptr<toolkit::IClock> clock_;
    std::shared_ptr<RowCollection> extraRowsB_;
    std::unique_ptr<toolkit::ListModelAdapter> extraRowsAModel_;
    std::unique_ptr<toolkit::ListModelAdapter> upcomingHoursModel_;
    std::unique_ptr<toolkit::ListModelAdapter> extraRowsBModel_;
    QString extraTextA_;
    QString extraTextB_;
    bool isMyStore_ = false;
    bool isOpenNow_ = false;
    int storeId_ = 0;
    toolkit::Command* directionsCommand_ = nullptr;
    toolkit::Command* callCommand_ = nullptr;
    toolkit::Command* toggleMyStoreCommand_ = nullptr;
    toolkit::Command* loadCommand_ = nullptr;
    toolkit::Command* navigateCommand_ = nullptr;
    toolkit::Command* appearingCommand_ = nullptr;
};

}  // namespace brevinkart
