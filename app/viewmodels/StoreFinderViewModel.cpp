/*
 * Finds the store with the smallest distance in the cached list and offers a route, a call and its
 * details page, next to product search by text or barcode. LoadAsync loads both lists and then
 * lets UpdateNearestStoreAsync choose the store, notify the page and write the store's id to the
 * settings. Once IsLoaded is set, each position change repeats that choice. Pages come from
 * IPageFactory and go through PushPageAsync. Scanning, calling, directions, region choice and the
 * guarded page openings share one busy flag, so a second tap during any of them does nothing.
 */
#include "app/viewmodels/StoreFinderViewModel.h"

#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>
#include <stdexcept>

#include "app/shell/AnalyticsService.h"
#include "app/shell/AppConstants.h"
#include "app/shell/LogService.h"
#include "app/shell/MapsNavigationLauncher.h"
#include "app/shell/OpeningHoursService.h"
#include "app/shell/ScanService.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/IPageFactory.h"
#include "app/viewmodels/StoreDistanceDisplay.h"
#include "core/entities/NumberValue.h"
#include "core/entities/SearchRequest.h"
#include "core/services/ICachedListServiceA.h"
#include "core/services/IStoreListService.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"
#include "toolkit/async/Device.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/device/IPermissionService.h"
#include "toolkit/messaging/MessagingCenter.h"

namespace brevinkart {

namespace {

// The product search of the search box and of a scanned barcode.
constexpr int TypedSearchType = 2;
constexpr int ScannedSearchType = 1;

// Every search starts at page index 0; only the query and the search type differ between typed and
// scanned searches.
SearchRequest ProductSearch(const QString& query, int searchType) {
    SearchRequest request;
    request.Query = query;
    request.PageIndex = 0;
    request.SearchType = searchType;
    return request;
}

// Shows `page` over the finder (as a modal page when `modal`). Without a navigation, which only a
// finder used without its page lacks, the page is released and the push fails with a clear
// logic_error, reported as any failed push is.
QCoro::Task<void> PushPageAsync(INavigationWrapper* navigation, toolkit::ui::Page* page, bool modal = false) {
    if (!navigation) {
        ServiceResolver::Resolve<IPageFactory>()->ReleasePage(page);
        throw std::logic_error("StoreFinderViewModel: no navigation to open a page with");
    }
    if (modal) {
        co_await navigation->PushModalAsync(page);
    } else {
        co_await navigation->PushAsync(page);
    }
}

}  // namespace

QString StoreFinderViewModel::DirectionsActionText() { return QStringLiteral("directions"); }

StoreFinderViewModel::StoreFinderViewModel(QObject* parent)
    : BaseViewModel(parent),
      openingHours_(ServiceResolver::Resolve<OpeningHoursService>()),
      settings_(ServiceResolver::Resolve<SettingsStore>()),
      storeList_(ServiceResolver::Resolve<IStoreListService>()),
      entryList_(ServiceResolver::Resolve<ICachedListServiceA>()),
      permissions_(ServiceResolver::Resolve<toolkit::IPermissionService>()) {
    // The finder starts without a position; UpdateNearestStoreAsync switches this on once it has
    // seen one.
    SetHasPosition(false);
    toolkit::MessagingCenter::Subscribe<QString>(
        this, AppConstants::BarcodeScannedMessage,
        [this](QObject* sender, const QString& text) { OnBarcodeScanned(sender, text); });
    // The handler captures a plain this, so the handle is kept for the destructor to unsubscribe
    // with.
    positionHandle_ = Location().PositionChanged().Subscribe(
        [this](LocationService*, const PositionChangedEventArgs&) { OnPositionChanged(); });
}

// Without this, a later position change would call into a destroyed view model.
StoreFinderViewModel::~StoreFinderViewModel() { Location().PositionChanged().Unsubscribe(positionHandle_); }

void StoreFinderViewModel::SetSearchText(const QString& value) {
    SetProperty(searchText_, value, &StoreFinderViewModel::SearchTextChanged);
}

// DistanceText is computed from the nearest store, so both notifications belong together. They go
// out on every call without comparing stores, which also covers the same store with a new
// distance.
void StoreFinderViewModel::SetNearestStore(std::shared_ptr<Store> store) {
    nearestStore_ = std::move(store);
    OnPropertyChanged(&StoreFinderViewModel::NearestStoreChanged);
    OnPropertyChanged(&StoreFinderViewModel::DistanceTextChanged);
}

// QML receives a copy of the store, or an empty value when there is none, so later changes to the
// store show only after another NearestStoreChanged.
QVariant StoreFinderViewModel::NearestStoreValue() const {
    return nearestStore_ ? QVariant::fromValue(*nearestStore_) : QVariant();
}

void StoreFinderViewModel::SetHasPosition(bool value) {
    hasPosition_ = value;
    OnPropertyChanged(&StoreFinderViewModel::HasPositionChanged);
    OnPropertyChanged(&StoreFinderViewModel::HasNoPositionChanged);
}

int StoreFinderViewModel::GetDistanceForDisplay() const {
    // Without a nearest store DistanceText still yields a text: 0 followed by the unit.
    if (!nearestStore_) return 0;
    return StoreDistanceDisplay::WholeDistance(nearestStore_->Distance, Location());
}

QString StoreFinderViewModel::DistanceText() const {
    return StoreDistanceDisplay::Text(GetDistanceForDisplay(), Location());
}

void StoreFinderViewModel::SetSelectedShortcut(const QVariant& entry) {
    // A value that is no MenuEntry, such as the empty one of a cleared selection, is ignored.
    if (entry.canConvert<MenuEntry>()) ExecuteMenuEntry(entry.value<MenuEntry>());
}

void StoreFinderViewModel::ExecuteMenuEntry(const std::optional<MenuEntry>& entry) {
    if (entry && entry->Command) entry->Command->Execute(QVariant());
}

// Returns true only when both lists are loaded and the nearest store is updated. The QPointer is
// tested after each list's wait, before members are used again. An exception is kept in failure so
// that the same test also comes before RaiseError, which needs a living view model.
QCoro::Task<bool> StoreFinderViewModel::LoadAsync() {
    QPointer<StoreFinderViewModel> self(this);
    std::exception_ptr failure;
    try {
        // Held here: the view model may go while a list loads (a start page left
        // behind by a rebuilt navigation), and its members with it.
        const auto storeList = storeList_;
        const auto entryList = entryList_;
        auto stores = storeList->LoadAsync(false);
        co_await std::move(stores);
        if (!self) co_return false;
        auto entries = entryList->LoadAsync(false);
        co_await std::move(entries);
        if (!self) co_return false;
        // This must come after the store list has loaded, because it reads the cached stores. A
        // failed settings write in here fails the whole load, although the nearest store is
        // already shown by then.
        auto nearest = UpdateNearestStoreAsync();
        co_await std::move(nearest);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return false;
    if (failure) {
        RaiseError({StringResources::ErrorMessageText(), failure, {}});
        co_return false;
    }
    // From here on OnPositionChanged starts refreshes; setting it earlier would let one run before
    // the lists are there.
    SetIsLoaded(true);
    co_return true;
}

QCoro::Task<void> StoreFinderViewModel::UpdateNearestStoreAsync() {
    // No list cached yet is an empty list: no nearest store.
    const QList<std::shared_ptr<Store>> stores = openingHours_->GetStores().value_or(QList<std::shared_ptr<Store>>());
    const auto nearest = std::min_element(stores.begin(), stores.end(), [](const auto& a, const auto& b) {
        return a->Distance < b->Distance;  // the first of equal distances wins, as in a stable sort
    });
    // Set before the position is looked at, so a store is shown even without one. An empty list
    // clears the store shown so far.
    SetNearestStore(nearest == stores.end() ? nullptr : *nearest);

    const GeoCoordinate position = Location().Position();
    // When this returns, HasPosition and the stored store id keep their earlier values.
    if (position.Latitude == 0 || position.Longitude == 0) co_return;
    SetHasPosition(true);
    if (!nearestStore_) co_return;
    // Reached only with a position, so a store picked without one does not replace the stored id.
    // No member is touched after the wait.
    auto write = settings_->SetValueAsync(SettingsKeys::StoredStoreKey, NumberValue(nearestStore_->Id));
    co_await std::move(write);
}

void StoreFinderViewModel::OnPositionChanged() {
    // A change before the first successful load can be dropped, since LoadAsync ends by choosing
    // the nearest store itself.
    if (IsLoaded()) toolkit::FireAndForget(RefreshAfterPositionChangeAsync());
}

QCoro::Task<void> StoreFinderViewModel::RefreshAfterPositionChangeAsync() {
    // Nobody waits for this refresh: a failure is reported and the finder
    // keeps what it showed.
    try {
        co_await UpdateNearestStoreAsync();
    } catch (...) {
        Analytics().ReportError(std::current_exception());
    }
}

// Only starts the scanner and waits for it; the barcode arrives separately as
// BarcodeScannedMessage in OnBarcodeScanned. Failures are caught here, so the caller's own catch
// does not report them a second time.
QCoro::Task<void> StoreFinderViewModel::ScanAsync() {
    try {
        auto scan = ServiceResolver::Resolve<ScanService>()->StartScanAsync();
        co_await std::move(scan);
    } catch (...) {
        Analytics().ReportError(std::current_exception());
    }
}

// Spaces inside the number go as well as those around it: "0123 456 789" becomes "0123456789". The
// final trim takes other whitespace at the ends, such as a tab.
QString StoreFinderViewModel::CleanPhoneNumber(const QString& number) {
    QString cleaned = number;
    cleaned.remove(NumberSeparator);
    cleaned.remove(StoreDistanceDisplay::Separator);
    return cleaned.trimmed();
}

// The field is passed by reference, so the first call fills the member and later calls return the
// same command, which the page's bindings rely on. Test and assignment are not locked, so the
// getters belong on one thread.
toolkit::Command* StoreFinderViewModel::Cached(toolkit::Command*& field,
                                               const std::function<toolkit::Command*()>& make) {
    if (!field) field = make();
    return field;
}

toolkit::Command* StoreFinderViewModel::NavigateToPageKindCommand() {
    return Cached(navigateToPageKindCommand_, [this] {
        // A parameter that is not a number becomes kind 0, as QVariant::toInt gives for a failed
        // conversion.
        return new toolkit::Command([this](const QVariant& kind) { NavigateToPageKind(kind.toInt()); }, this);
    });
}

toolkit::Command* StoreFinderViewModel::ScanCommand() {
    return Cached(scanCommand_, [this] {
        return new toolkit::Command([this]() -> QCoro::Task<void> { return ScanWithPermissionAsync(); }, this);
    });
}

toolkit::Command* StoreFinderViewModel::SearchCommand() {
    return Cached(searchCommand_, [this] { return new toolkit::Command([this] { Search(); }, this); });
}

toolkit::Command* StoreFinderViewModel::OpenFeaturePage36Command() {
    return Cached(openFeaturePage36Command_, [this] {
        return new toolkit::Command([this]() -> QCoro::Task<void> { return OpenFeaturePage36Async(); }, this);
    });
}

toolkit::Command* StoreFinderViewModel::OpenPageKind1Command() {
    return Cached(openPageKind1Command_, [this] {
        return new toolkit::Command([this]() -> QCoro::Task<void> { return OpenPageKind1Async(); }, this);
    });
}

toolkit::Command* StoreFinderViewModel::DirectionsCommand() {
    return Cached(directionsCommand_, [this] { return new toolkit::Command([this] { ShowDirections(); }, this); });
}

toolkit::Command* StoreFinderViewModel::CallStoreCommand() {
    return Cached(callStoreCommand_, [this] { return new toolkit::Command([this] { CallStore(); }, this); });
}

toolkit::Command* StoreFinderViewModel::ChooseRegionCommand() {
    return Cached(chooseRegionCommand_, [this] { return new toolkit::Command([this] { ChooseRegion(); }, this); });
}

toolkit::Command* StoreFinderViewModel::OpenNearestStoreCommand() {
    return Cached(openNearestStoreCommand_, [this] {
        return new toolkit::Command([this]() -> QCoro::Task<void> { return OpenNearestStoreAsync(); }, this);
    });
}

// Opens nothing itself: the request to navigate is sent first, then the notice of which kind was
// selected, both with the same number.
void StoreFinderViewModel::NavigateToPageKind(int kind) {
    toolkit::MessagingCenter::Send<int>(this, AppConstants::NavigateToPageMessage, kind);
    toolkit::MessagingCenter::Send<int>(this, AppConstants::PageKindSelectedMessage, kind);
}

QCoro::Task<void> StoreFinderViewModel::ScanWithPermissionAsync() {
    if (IsBusy()) co_return;
    QPointer<StoreFinderViewModel> self(this);
    // Held through the permission question and the scan, so tapping again meanwhile does not start
    // a second one.
    BusyScope busy(*this);
    try {
        using toolkit::Permission;
        toolkit::PermissionStatus status = co_await permissions_->CheckPermissionStatusAsync(Permission::Camera);
        // The user is asked only when the permission is not granted yet; otherwise the scan starts
        // straight away.
        if (status != toolkit::PermissionStatus::Granted) {
            auto request = permissions_->RequestPermissionsAsync({Permission::Camera});
            const auto answers = co_await std::move(request);
            // An answer without an entry for the camera counts as Unknown, which ends quietly
            // below instead of as a refusal.
            status = answers.value(Permission::Camera, toolkit::PermissionStatus::Unknown);
        }
        // The user may have left the finder while the question was open.
        if (!self) co_return;
        switch (toolkit::ClassifyPermissionStatus(status)) {
            case toolkit::PermissionOutcome::Granted:
                co_await ScanAsync();
                break;
            case toolkit::PermissionOutcome::Unknown:
                break;  // the user has not decided yet
            case toolkit::PermissionOutcome::Refused:
                // The action is optional; without one a refusal has no visible effect.
                if (CameraPermissionDeniedAction) CameraPermissionDeniedAction();
                break;
        }
    } catch (...) {
        // The exception may arrive after the view model is gone, and Analytics() is reached
        // through it.
        if (self) Analytics().ReportError(std::current_exception());
    }
}

void StoreFinderViewModel::Search() {
    // The length is measured after trimming, so "  ab  " counts as 2 characters and blanks alone
    // as 0. The trimmed text is also what gets searched, while the search box keeps what was
    // typed.
    const QString query = searchText_.trimmed();
    if (query.size() < MinimumSearchLength) {
        Q_EMIT SearchTextTooShort(this);
        return;
    }
    const auto created =
        ServiceResolver::Resolve<IPageFactory>()->CreateProductSearchPage(ProductSearch(query, TypedSearchType));
    toolkit::FireAndForget(PushPageAsync(Navigation(), created.Page));
}

void StoreFinderViewModel::OnBarcodeScanned(QObject*, const QString& text) {
    // The scanner may answer from another thread; pages are made on the UI thread.
    toolkit::Device::BeginInvokeOnMainThread([self = QPointer<StoreFinderViewModel>(this), text] {
        if (!self) return;
        const auto created =
            ServiceResolver::Resolve<IPageFactory>()->CreateProductSearchPage(ProductSearch(text, ScannedSearchType));
        toolkit::FireAndForget(PushPageAsync(self->Navigation(), created.Page));
    });
}

// Shared path of the page openings that stay busy until the push is done. The opener is taken by
// value so that this coroutine keeps the closure, with its captures, alive while the opener's own
// coroutine is suspended.
QCoro::Task<void> StoreFinderViewModel::PushGuardedAsync(std::function<QCoro::Task<toolkit::ui::Page*>()> open) {
    if (IsBusy()) co_return;
    QPointer<StoreFinderViewModel> self(this);
    BusyScope busy(*this);
    toolkit::ui::Page* page = co_await open();
    // An opener may return no page; that ends the action without an error.
    if (!page) co_return;
    if (!self) {
        // The page was made but nobody is left to show it, so it goes back to the factory.
        ServiceResolver::Resolve<IPageFactory>()->ReleasePage(page);
        co_return;
    }
    co_await PushPageAsync(Navigation(), page);
}

QCoro::Task<void> StoreFinderViewModel::OpenFeaturePage36Async() {
    // This page is made without waiting; the coroutine only gives the opener the form
    // PushGuardedAsync expects.
    auto open = []() -> QCoro::Task<toolkit::ui::Page*> {
        co_return ServiceResolver::Resolve<IPageFactory>()->CreateFeaturePage36().Page;
    };
    co_await PushGuardedAsync(open);
}

QCoro::Task<void> StoreFinderViewModel::OpenPageKind1Async() {
    auto open = []() -> QCoro::Task<toolkit::ui::Page*> {
        auto* page = co_await ServiceResolver::Resolve<IPageFactory>()->CreatePageOfKindAsync(1);
        co_return page;
    };
    co_await PushGuardedAsync(open);
}

QCoro::Task<void> StoreFinderViewModel::OpenNearestStoreAsync() {
    if (!nearestStore_) co_return;
    // The id is read up front, so a position change that picks another store during the opening
    // does not alter which page opens.
    const int storeId = nearestStore_->Id;
    auto open = [storeId]() -> QCoro::Task<toolkit::ui::Page*> {
        co_return ServiceResolver::Resolve<IPageFactory>()->CreateStoreDetailsPage(storeId).Page;
    };
    co_await PushGuardedAsync(open);
}

void StoreFinderViewModel::ShowDirections() {
    if (IsBusy()) return;
    BusyScope busy(*this);
    // A store without a position has nowhere to lead to.
    if (!nearestStore_ || !nearestStore_->Position) return;
    // Comes after the checks, so a tap that leads to no route is not counted.
    Log().TrackEvent(AnalyticsEventCategory::Store, DirectionsActionText(), QString::number(nearestStore_->Id),
                     std::nullopt);
    ServiceResolver::Resolve<MapsNavigationLauncher>()->NavigateTo(*nearestStore_->Position);
}

void StoreFinderViewModel::CallStore() {
    if (IsBusy()) return;
    BusyScope busy(*this);
    if (!nearestStore_) return;
    Log().TrackEvent(AnalyticsEventCategory::Store, CallActionText(), QString::number(nearestStore_->Id), std::nullopt);
    // The event above is tracked even when Current() is null and no number gets dialled.
    if (const auto& dialer = Location().Current()) dialer->DialNumber(CleanPhoneNumber(nearestStore_->Phone));
}

void StoreFinderViewModel::ChooseRegion() {
    if (IsBusy()) return;
    BusyScope busy(*this);
    if (!Location().CanChooseRegion()) return;
    const auto created = ServiceResolver::Resolve<IPageFactory>()->CreateFeaturePage28();
    // The push is not awaited, so the busy flag covers making the page and starting the push, but
    // not a push that is still running when this returns.
    toolkit::FireAndForget(PushPageAsync(Navigation(), created.Page, true));
}

}  // namespace brevinkart
