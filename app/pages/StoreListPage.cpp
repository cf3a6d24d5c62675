/*
 * Runs the store list page: builds the list, the map and the notice from QML, switches between
 * them and opens a store's page on a tap. The constructor fixes the position flag before it builds
 * the title control, which takes its starting segment from that flag, and connects Loaded before
 * it starts the load, so that a load ending at once is not missed. Loaded leads to the pins being
 * put on the map. Later the segment control's signal picks one of three modes, each of which ends
 * up in ShowArea.
 */
#include "app/pages/StoreListPage.h"

#include <QPointer>
#include <algorithm>
#include <stdexcept>

#include "app/controls/ListItemEventArgs.h"
#include "app/controls/StoreList.h"
#include "app/pages/StoreMapCentering.h"
#include "app/shell/AppConstants.h"
#include "app/shell/StoreItem.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/messaging/MessagingCenter.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"
#include "toolkit/ui/map/MapView.h"
#include "toolkit/ui/map/Pin.h"

namespace brevinkart {

namespace {
// The typed findChild gives null both for a missing name and for an item of another type, and
// either one throws here. The members set from it are therefore never null, and the page's
// accessors dereference them unchecked.
template <class T>
T* Named(QQuickItem& root, const char* name) {
    auto* found = root.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("StoreListPage.qml lacks ") + name);
    return found;
}
}  // namespace

StoreListPage::StoreListPage() {
    SetTitle(StringResources::MenuEntry6Title());
    BuildViewTree();
    locationService_ = ServiceResolver::Resolve<LocationService>();
    pages_ = ServiceResolver::Resolve<IPageFactory>();
    const GeoCoordinate position = locationService_->Position();
    // One non-zero coordinate is enough: (0, 15) on the equator counts as a position, (0, 0) does
    // not.
    isPositionAvailable_ =
        locationService_->IsGeolocationEnabled() && (position.Latitude != 0.0 || position.Longitude != 0.0);
    BuildTitleControl();
    SetBackButtonTitle(EmptyBackButtonTitle());
    connect(ViewModel(), &StoreListViewModel::Loaded, this, [this] { toolkit::FireAndForget(OnStoresLoaded()); });
    toolkit::FireAndForget(LoadStores());
}

void StoreListPage::BuildViewTree() {
    QQuickItem* root = toolkit::ui::CreateItem(
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("StoreListPage.qml")), this,
        {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(ViewModel())}});
    SetContent(root);
    rootLayout_ = root;
    listArea_ = Named<QQuickItem>(*root, "listArea");
    storesList_ = Named<controls::StoreList>(*root, "StoresList");
    storeMap_ = Named<toolkit::ui::MapView>(*root, "StoreMap");
    positionNotice_ = Named<QQuickItem>(*root, "PositionNotice");
    connect(storesList_, &controls::StoreList::ItemSelected, this,
            [this](QObject*, const controls::ItemSelectedEventArgs& args) { OnStoreSelected(args); });
    // One connection for every pin: the pin's store is looked up when it is tapped.
    connect(storeMap_, &toolkit::ui::MapView::PinClicked, this, [this](toolkit::ui::Pin* pin) { OnPinClicked(pin); });
}

void StoreListPage::BuildTitleControl() {
    segments_ = new StoreModeSegments(isPositionAvailable_ ? StoreModeSegments::Nearest : StoreModeSegments::ByName,
                                      this);
    QQuickItem* control = toolkit::ui::CreateItem(
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("StoreSegmentControl.qml")),
        this, {{QStringLiteral("segments"), QVariant::fromValue<QObject*>(segments_)}});
    // The control owns its logic, so the logic outlives the control's bindings to it.
    segments_->setParent(control);
    SetTitleItem(control);
    // Connected only after the control has its starting segment, so that selection runs no mode.
    // The page opens with the list flagged as shown, and FirstLoadMode gives the order that
    // matches the segment.
    connect(segments_, &StoreModeSegments::SegmentChosen, this, [this](int segment) {
        switch (segment) {
        case StoreModeSegments::ByName: ShowStoresByName(); break;
        case StoreModeSegments::Nearest: ShowNearestStores(); break;
        case StoreModeSegments::Map: ShowStoreMap(); break;
        default: break;
        }
    });
}

int StoreListPage::FirstLoadMode() const {
    return isPositionAvailable_ ? StoreListViewModel::ByDistance : StoreListViewModel::ByName;
}

QCoro::Task<void> StoreListPage::LoadStores() {
    auto load = ViewModel()->LoadAsync(FirstLoadMode());
    co_await std::move(load);
}

// Fetches the pins from the view model and hands them to the map in one batch, noting each pin's
// store id for later taps. An empty table leaves pinsAdded_ false, so the next Loaded tries again.
QCoro::Task<void> StoreListPage::OnStoresLoaded() {
    if (pinsAdded_) co_return;
    QPointer<StoreListPage> self(this);
    auto build = ViewModel()->BuildPinsAsync();
    const StoreListViewModel::PinTable pins = co_await std::move(build);
    // Checked again after the wait: the page may have been destroyed, or a second Loaded may have
    // added the pins in the meantime, and adding them again would double every pin.
    if (!self || pinsAdded_) co_return;
    std::vector<std::shared_ptr<toolkit::ui::Pin>> batch;
    batch.reserve(pins.size());
    pinStores_.reserve(pins.size());
    for (const auto& [data, item] : pins) {
        batch.push_back(std::make_shared<toolkit::ui::Pin>(data));
        // Moving the batch below moves the shared pointers, not the pins, so the address noted
        // here remains the one that PinClicked reports.
        pinStores_.push_back({batch.back().get(), item->Id()});
    }
    storeMap_->AddPins(std::move(batch));
    // Only a load that brought pins counts: after a failed first load the
    // retry's load puts them on the map.
    if (!pins.isEmpty()) pinsAdded_ = true;
}

void StoreListPage::OnStoreSelected(const controls::ItemSelectedEventArgs& args) {
    // The row's item travels as a QObject inside a variant. An empty variant or an object of
    // another class casts to null and opens nothing.
    auto* item = qobject_cast<StoreItem*>(args.Item.value<QObject*>());
    if (!item) return;
    OpenStore(item->Id(), *storesList_);
}

void StoreListPage::OnPinClicked(const toolkit::ui::Pin* pin) {
    const auto found = std::find_if(pinStores_.begin(), pinStores_.end(),
                                    [pin](const auto& entry) { return entry.first == pin; });
    // A pin that is not in the page's own table opens nothing.
    if (found != pinStores_.end()) OpenStore(found->second, *storeMap_);
}

// Rows and pins both end here. The lambda holds the factory by shared pointer and the id by value,
// not the page, so it may run after this call has returned.
void StoreListPage::OpenStore(int storeId, QQuickItem& source) {
    std::shared_ptr<IPageFactory> pages = pages_;
    toolkit::FireAndForget(NavigateOnTapAsync(*this, *ViewModel(), source, [pages, storeId] {
        return pages->CreateStoreDetailsPage(storeId).Page;
    }));
}

// Flags and visibility are set together, so IsMapShown, on which the appearing and disappearing
// handlers rely, agrees with the last mode chosen.
void StoreListPage::ShowArea(bool list, bool map, bool notice) {
    listShown_ = list;
    mapShown_ = map;
    noticeShown_ = notice;
    listArea_->setVisible(list);
    storeMap_->setVisible(map);
    positionNotice_->setVisible(notice);
}

void StoreListPage::SendMenuGestureEnabled(bool enabled) {
    toolkit::MessagingCenter::Send<bool>(this, AppConstants::MenuGestureEnabledMessage, enabled);
}

void StoreListPage::ShowStoresByName() {
    ViewModel()->SortByNameCommand()->Execute({});
    ShowArea(true, false, false);
    SendMenuGestureEnabled(true);
}

void StoreListPage::ShowNearestStores() {
    ViewModel()->SortByDistanceCommand()->Execute({});
    // Asked now: the user may have switched geolocation on since the page opened.
    const bool located = locationService_->IsGeolocationEnabled();
    // The list and the notice exclude each other: with geolocation off this is ShowArea(false,
    // false, true). The sort has run by then, but its result stays hidden.
    ShowArea(located, false, !located);
    SendMenuGestureEnabled(true);
}

void StoreListPage::ShowStoreMap() {
    SendMenuGestureEnabled(false);
    ShowArea(false, true, false);
    CenterMapOnPosition(*storeMap_, *locationService_);
    ShowUserPosition(*storeMap_, *locationService_, true);
}

void StoreListPage::OnAppearing() {
    StoreListPageBase::OnAppearing();
    if (IsMapShown()) SendMenuGestureEnabled(false);
}

// The menu gesture is switched by a message to receivers outside this page, so the setting would
// outlast the page's time on screen. It is given back on leaving and taken again in OnAppearing;
// the list modes have left it on, so there is nothing to undo for them.
void StoreListPage::OnDisappearing() {
    StoreListPageBase::OnDisappearing();
    if (IsMapShown()) SendMenuGestureEnabled(true);
}

void StoreListPage::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    StoreListPageBase::OnViewModelError(sender, args);
    QPointer<StoreListPage> self(this);
    PostRetryAlert(
        *this, args,
        [self]() -> QCoro::Task<void> {
            if (!self) co_return;
            // Cleared before the load starts, so the view model does not count as loaded while the
            // retry is under way.
            self->ViewModel()->SetIsLoaded(false);
            toolkit::FireAndForget(self->ViewModel()->LoadAsync(self->FirstLoadMode()));
        },
        [self]() -> QCoro::Task<void> {
            if (!self) co_return;
            toolkit::FireAndForget(self->Navigation().PopToRootAsync());
        });
}

}  // namespace brevinkart
