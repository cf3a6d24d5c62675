/*
 * Fills one store's page: its data, the opening hours of the coming days, whether it is the
 * customer's own store and whether it is open now. LoadAsync looks the store up by StoreId, maps
 * it into the held StoreItem and then builds the rows and runs the two checks, which read the id
 * from that item. RefreshChecksAsync repeats just the checks when the page appears. The other
 * commands write the own-store setting, start navigation or dial the store.
 */
#include "app/viewmodels/StoreDetailsViewModel.h"

#include <QPointer>

#include "app/shell/AnalyticsService.h"
#include "app/shell/LogService.h"
#include "app/shell/MapsNavigationLauncher.h"
#include "app/shell/OpeningHoursService.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/StoreFinderViewModel.h"
#include "core/entities/NumberValue.h"
#include "core/services/LocationService.h"
#include "core/services/LookupException.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"
#include "toolkit/device/IClock.h"
#include "toolkit/mapping/ObjectMapper.h"
#include "toolkit/text/Culture.h"
#include "toolkit/text/Format.h"

namespace brevinkart {

QString StoreDetailsViewModel::StorePageActionText() { return QStringLiteral("store-page"); }

// Members are initialised in declaration order, not in the order written here, so each row
// collection must be declared before the adapter that dereferences it.
StoreDetailsViewModel::StoreDetailsViewModel(QObject* parent)
    : BaseViewModel(parent),
      openingHours_(ServiceResolver::Resolve<OpeningHoursService>()),
      settings_(ServiceResolver::Resolve<SettingsStore>()),
      mapper_(ServiceResolver::Resolve<toolkit::ObjectMapper>()),
      clock_(ServiceResolver::Resolve<toolkit::IClock>()),
      extraRowsB_(std::make_shared<RowCollection>()),
      extraRowsAModel_(std::make_unique<toolkit::ListModelAdapter>(*extraRowsA_)),
      upcomingHoursModel_(std::make_unique<toolkit::ListModelAdapter>(*upcomingHours_)),
      extraRowsBModel_(std::make_unique<toolkit::ListModelAdapter>(*extraRowsB_)) {}

StoreDetailsViewModel::~StoreDetailsViewModel() = default;

// LoadAsync maps into the item held here instead of setting a new one, so a load does not pass
// through this setter. The item must be in place before a load, a check or a command runs, as they
// dereference it.
void StoreDetailsViewModel::SetStore(std::shared_ptr<StoreItem> store) {
    SetProperty(store_, std::move(store), &StoreDetailsViewModel::StoreChanged);
}

void StoreDetailsViewModel::SetExtraTextA(const QString& value) {
    SetProperty(extraTextA_, value, &StoreDetailsViewModel::ExtraTextAChanged);
}

void StoreDetailsViewModel::SetExtraTextB(const QString& value) {
    SetProperty(extraTextB_, value, &StoreDetailsViewModel::ExtraTextBChanged);
}

void StoreDetailsViewModel::SetIsMyStore(bool value) {
    SetProperty(isMyStore_, value, &StoreDetailsViewModel::IsMyStoreChanged);
}

void StoreDetailsViewModel::SetIsOpenNow(bool value) {
    SetProperty(isOpenNow_, value, &StoreDetailsViewModel::IsOpenNowChanged);
}

// Changes the id alone; the page keeps the former store's data until LoadAsync runs.
void StoreDetailsViewModel::SetStoreId(int value) {
    SetProperty(storeId_, value, &StoreDetailsViewModel::StoreIdChanged);
}

// Made at the first request and owned by this object, so later requests return the same command.
// The other command getters work the same way.
toolkit::Command* StoreDetailsViewModel::DirectionsCommand() {
    if (!directionsCommand_) directionsCommand_ = new toolkit::Command([this] { ShowDirections(); }, this);
    return directionsCommand_;
}

toolkit::Command* StoreDetailsViewModel::CallCommand() {
    if (!callCommand_) callCommand_ = new toolkit::Command([this] { CallStore(); }, this);
    return callCommand_;
}

toolkit::Command* StoreDetailsViewModel::ToggleMyStoreCommand() {
    if (!toggleMyStoreCommand_)
        toggleMyStoreCommand_ =
            new toolkit::Command([this]() -> QCoro::Task<void> { return ToggleMyStoreAsync(); }, this);
    return toggleMyStoreCommand_;
}

toolkit::Command* StoreDetailsViewModel::LoadCommand() {
    if (!loadCommand_) loadCommand_ = new toolkit::Command([this]() -> QCoro::Task<void> { return LoadAsync(); }, this);
    return loadCommand_;
}

toolkit::Command* StoreDetailsViewModel::NavigateCommand() {
    if (!navigateCommand_)
        navigateCommand_ = new toolkit::Command([this]() -> QCoro::Task<void> { return NavigateAsync(); }, this);
    return navigateCommand_;
}

toolkit::Command* StoreDetailsViewModel::AppearingCommand() {
    if (!appearingCommand_)
        appearingCommand_ = new toolkit::Command([this]() -> QCoro::Task<void> { return RefreshChecksAsync(); }, this);
    return appearingCommand_;
}

QCoro::Task<void> StoreDetailsViewModel::LoadAsync() {
    if (IsBusy()) co_return;
    QPointer<StoreDetailsViewModel> self(this);
    BusyScope busy(*this);
    const auto store = openingHours_->FindStore(storeId_);
    // An unknown id ends the load before anything is changed: the failure goes to the page through
    // Error, and rows and checks stay as they were.
    if (!store) {
        RaiseError({StringResources::ErrorMessageText(),
                    std::make_exception_ptr(LookupException(QMetaType::fromType<brevinkart::Store>(), storeId_)),
                    {}});
        co_return;
    }
    try {
        // Must come first: the hours and both checks ask by the id of the mapped item.
        mapper_->Map(*store, *store_);
        BuildUpcomingHours();
        co_await CheckMyStoreAsync();
        if (!self) co_return;
        co_await UpdateOpenNowAsync();
        if (!self) co_return;
        // Reached only after the steps above succeeded, so a load that failed is not counted as a
        // page view.
        Log().TrackEvent(AnalyticsEventCategory::Store, StorePageActionText(), QString::number(storeId_), std::nullopt);
    } catch (...) {
        // Unlike an unknown id, a failure here is only reported to analytics and raises no Error.
        // The test is needed because the exception may arrive after the page has gone.
        if (self) Analytics().ReportError(std::current_exception());
    }
}

QDate StoreDetailsViewModel::Today() const { return clock_->Now().date(); }

void StoreDetailsViewModel::BuildUpcomingHours() {
    // A reload shows the days anew, not after the ones shown before.
    while (!upcomingHours_->IsEmpty()) upcomingHours_->RemoveAt(upcomingHours_->Count() - 1);
    // Entry i is dated today plus i days: with today 30 December, entry 0 is the 30th and entry 2
    // is 1 January. Without an answer the list stays empty.
    const auto days = openingHours_->GetOpeningHoursForDays(store_->Id(), UpcomingDays);
    if (!days) return;
    const QLocale culture = toolkit::CurrentUiCulture();
    const QDate today = Today();
    for (int i = 0; i < days->size(); ++i) {
        const DayOpeningHours& day = days->at(i);
        // The day's own date: a closed day has no opening time to take it from.
        const QDate date = today.addDays(i);
        KeyValueRow row;
        row.Key = toolkit::Format(culture, DayFormat, GetDayName(QDateTime(date, QTime(0, 0))),
                                  QString::number(date.day()), culture.monthName(date.month()));
        // The day name starts the row: "Söndag 20 december" under "Idag" and "Imorgon", though
        // Swedish writes its day names in small letters.
        row.Key = culture.toUpper(row.Key.left(1)) + row.Key.mid(1);
        if (!day.Note.isNull()) row.Key += NoteSeparator + day.Note;
        // The order matters: the two times are formatted only once a closed day and a whole-day
        // opening are ruled out.
        if (day.IsClosed)
            row.Value = StringResources::ClosedText();
        else if (day.IsWholeDay())
            row.Value = StringResources::OpenAllDayText();
        else
            row.Value = toolkit::Format(culture, HoursFormat, day.OpensText(), day.ClosesText());
        upcomingHours_->Add(std::move(row));
    }
}

// Compares dates, not times, and addDays crosses month ends: on 31 December, 1 January is
// tomorrow. Other days get their weekday name in the UI culture.
QString StoreDetailsViewModel::GetDayName(const QDateTime& date) const {
    const QDate today = Today();
    if (date.date() == today) return StringResources::TodayText();
    if (date.date() == today.addDays(1)) return StringResources::TomorrowText();
    return toolkit::CurrentUiCulture().dayName(date.date().dayOfWeek());
}

// The setting holds one store id, or -1 after the customer has dropped the store, so comparing ids
// is enough.
QCoro::Task<void> StoreDetailsViewModel::CheckMyStoreAsync() {
    auto read = settings_->GetValueAsync(SettingsKeys::MyStoreKey, NumberValue());
    const NumberValue stored = co_await std::move(read);
    SetIsMyStore(stored.Value == store_->Id());
}

QCoro::Task<void> StoreDetailsViewModel::UpdateOpenNowAsync() {
    const auto hours = openingHours_->GetTodayOpeningHours(store_->Id());
    const QDateTime now = clock_->Now();
    // The opening time counts as open and the closing time does not: with 09:00 to 18:00, 09:00 is
    // open and 18:00 is closed. Missing hours, a closed day or a missing time at either end gives
    // not open, and the Has tests run before the times are read.
    const bool open = hours && !hours->IsClosed && hours->HasOpens() && hours->HasCloses() && now >= hours->Opens &&
                      now < hours->Closes;
    SetIsOpenNow(open);
    // Nothing is awaited here; the method is a coroutine so that its callers can await it like the
    // other check.
    co_return;
}

// Reads the setting and the clock again, as both may have moved on while the page was hidden,
// without mapping the store or rebuilding the rows.
QCoro::Task<void> StoreDetailsViewModel::RefreshChecksAsync() {
    QPointer<StoreDetailsViewModel> self(this);
    co_await CheckMyStoreAsync();
    if (!self) co_return;
    co_await UpdateOpenNowAsync();
}

QCoro::Task<void> StoreDetailsViewModel::ToggleMyStoreAsync() {
    QPointer<StoreDetailsViewModel> self(this);
    // Fixed before the write, so the flag set afterwards matches what was stored. For store 12 the
    // toggle writes 12 when it is not yet the customer's store, and -1 when it is.
    const bool becomesMine = !isMyStore_;
    std::exception_ptr failure;
    try {
        auto write = settings_->SetValueAsync(SettingsKeys::MyStoreKey, NumberValue(becomesMine ? store_->Id() : -1));
        co_await std::move(write);
    } catch (...) {
        // Kept for later, because Error may be raised only once the view model is known to be
        // still there.
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        RaiseError({StringResources::ErrorMessageText(), failure, {}});
        co_return;
    }
    // Set only after a successful write, so a failed one leaves the switch as it was; the signal
    // follows, so its receivers read the new value.
    SetIsMyStore(becomesMine);
    Q_EMIT MyStoreChanged(this);
}

// Starts navigation as ShowDirections does, but ignores a call while busy, records no event and
// reports a launcher failure to analytics instead of passing it on.
QCoro::Task<void> StoreDetailsViewModel::NavigateAsync() {
    if (IsBusy()) co_return;
    BusyScope busy(*this);
    const auto position = store_->Position();
    if (!position) co_return;
    try {
        ServiceResolver::Resolve<MapsNavigationLauncher>()->NavigateTo(*position);
    } catch (...) {
        Analytics().ReportError(std::current_exception());
    }
}

void StoreDetailsViewModel::ShowDirections() {
    // A store without a position has nowhere to lead to.
    const auto position = store_->Position();
    if (!position) return;
    // Recorded before the launch, so the request counts even if the launcher then throws.
    Log().TrackEvent(AnalyticsEventCategory::Store, StoreFinderViewModel::DirectionsActionText(),
                     QString::number(storeId_), std::nullopt);
    ServiceResolver::Resolve<MapsNavigationLauncher>()->NavigateTo(*position);
}

void StoreDetailsViewModel::CallStore() {
    // Recorded first, so the tap counts also where there is no dialler and nothing is called.
    Log().TrackEvent(AnalyticsEventCategory::Store, CallActionText(), QString::number(storeId_), std::nullopt);
    // The platform's dialler removes the blanks.
    if (const auto& dialer = Location().Current()) dialer->DialNumber(store_->Phone());
}

}  // namespace brevinkart
