/*
 * Runs the page that shows all stores as pins on one map. The constructor connects StoresLoaded
 * before it executes the reload, and OnStoresLoaded then adds the pins, each of which opens its
 * store's page. Appearing registers the page as the current one and applies the stored setting for
 * the user's position; disappearing undoes both. Choosing either of the other two segments pushes
 * a tab page and leaves this page as it is.
 */
#include "app/pages/StoreMapPage.h"

#include <QPointer>
#include <stdexcept>

#include "app/pages/FeaturePage27.h"
#include "app/pages/StoreMapCentering.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/ui/PageRoutines.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/entities/FlagValue.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"
#include "toolkit/ui/map/MapView.h"
#include "toolkit/ui/map/Pin.h"

namespace brevinkart {

namespace {
// Pushes a new store tab page on `page`'s navigation; a page the push did not
// take is let go.
QCoro::Task<void> PushStoreTabs(toolkit::ui::Page& page) {
    // A raw pointer without an owner until the navigation holds the page, which is why a failed
    // push must release it. The exception then goes on to whoever awaits this task.
    auto* tabs = new FeaturePage27();
    try {
        auto push = page.Navigation().PushAsync(tabs);
        co_await std::move(push);
    } catch (...) {
        ReleaseUnheldPage(tabs);
        throw;
    }
}
}  // namespace

// One slot for all instances, created on first use. It is filled from appearing until disappearing
// and is null while no map page is registered, so callers of Current must expect null.
QPointer<StoreMapPage>& StoreMapPage::CurrentPage() {
    static QPointer<StoreMapPage> current;
    return current;
}

StoreMapPage* StoreMapPage::Current() { return CurrentPage().data(); }

StoreMapPage::StoreMapPage() {
    BuildViewTree();
    locationService_ = ServiceResolver::Resolve<LocationService>();
    pages_ = ServiceResolver::Resolve<IPageFactory>();
    BuildTitleControl();
    SetBackButtonTitle(EmptyBackButtonTitle());
    connect(ViewModel(), &StorePinsViewModel::StoresLoaded, this, [this] { toolkit::FireAndForget(OnStoresLoaded()); });
    ViewModel()->ReloadCommand()->Execute({});
}

StoreMapPage::~StoreMapPage() {
    // The QPointer would clear itself only once QObject's destructor runs,
    // after this page's own parts are gone; the application object must not
    // reach a page half torn down.
    if (CurrentPage() == this) CurrentPage() = nullptr;
}

void StoreMapPage::BuildViewTree() {
    QQuickItem* root = toolkit::ui::CreateItem(
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("StoreMapPage.qml")), this,
        {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(ViewModel())}});
    SetContent(root);
    storeMap_ = root->findChild<toolkit::ui::MapView*>(QStringLiteral("StoreMap"));
    // Checked once here, so the other methods use storeMap_ without a check.
    if (!storeMap_) throw std::logic_error("StoreMapPage.qml lacks StoreMap");
}

void StoreMapPage::BuildTitleControl() {
    segments_ = new StoreModeSegments(StoreModeSegments::Map, this);
    QQuickItem* control = toolkit::ui::CreateItem(
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("StoreSegmentControl.qml")),
        this, {{QStringLiteral("segments"), QVariant::fromValue<QObject*>(segments_)}});
    // The control owns its logic, so the logic outlives the control's bindings to it.
    segments_->setParent(control);
    SetTitleItem(control);
    // The Map segment needs no branch, since this page is the map already.
    connect(segments_, &StoreModeSegments::SegmentChosen, this, [this](int segment) {
        if (segment == StoreModeSegments::ByName)
            ShowFeaturePage27();
        else if (segment == StoreModeSegments::Nearest)
            toolkit::FireAndForget(OpenStoreListTabs());
    });
}

void StoreMapPage::HideUserLocation() { ShowUserPosition(*storeMap_, *locationService_, false); }

void StoreMapPage::ShowUserLocation() { ShowUserPosition(*storeMap_, *locationService_, true); }

void StoreMapPage::ShowFeaturePage27() { toolkit::FireAndForget(PushStoreTabs(*this)); }

QCoro::Task<void> StoreMapPage::OpenStoreListTabs() {
    auto push = PushStoreTabs(*this);
    co_await std::move(push);
}

void StoreMapPage::OnAppearing() {
    StoreMapPageBase::OnAppearing();
    toolkit::FireAndForget(AppearingAsync());
}

// A QCoro task runs at once up to its first wait, so the page is registered and the map centred
// before OnAppearing returns. Only the user's position has to wait for the settings.
QCoro::Task<void> StoreMapPage::AppearingAsync() {
    CurrentPage() = this;
    BecomeCurrent();
    // isCentered_ is set at the very end, after the waits. Once one pass has got that far, later
    // appearances keep the region the map was left with.
    if (!isCentered_) CenterMapOnPosition(*storeMap_, *locationService_);
    QPointer<StoreMapPage> self(this);
    const std::shared_ptr<SettingsStore> settings = ServiceResolver::Resolve<SettingsStore>();
    const QString key = SettingsKeys::ShowUserLocationKey;
    auto exists = settings->ExistsAsync(key);
    const bool stored = co_await std::move(exists);
    // With nothing stored the position is shown. The false handed to GetValueAsync is only its
    // fallback, and that call is made just when the key exists: a stored false gives hidden, no
    // entry gives shown.
    bool shown = true;
    if (stored) {
        auto read = settings->GetValueAsync(key, FlagValue(false));
        const FlagValue flag = co_await std::move(read);
        shown = flag.Value;
    }
    if (!self) co_return;
    // The reads may have waited: a page that left the screen meanwhile keeps
    // the position off.
    if (IsAppeared()) ShowUserPosition(*storeMap_, *locationService_, shown);
    isCentered_ = true;
}

void StoreMapPage::OnDisappearing() {
    StoreMapPageBase::OnDisappearing();
    HideUserLocation();
    // Another map page may have appeared and registered itself before this one is told that it
    // disappeared; its entry must stay.
    if (CurrentPage() == this) CurrentPage() = nullptr;
    ResignCurrent();
}

QCoro::Task<void> StoreMapPage::OnStoresLoaded() {
    QPointer<StoreMapPage> self(this);
    if (!pinsAdded_) {
        auto build = ViewModel()->BuildPinsAsync();
        const StorePinsViewModel::PinTable pins = co_await std::move(build);
        if (!self) co_return;
        // Two StoresLoaded in quick succession can both pass the first check and wait here
        // together. Without this second check each store would get two pins.
        if (!pinsAdded_) {
            for (const auto& [data, store] : pins) {
                auto pin = std::make_shared<toolkit::ui::Pin>(data);
                // The id is copied because the pin table is a local that ends with this coroutine,
                // while a click may come much later. With the page as context, the connection ends
                // when the page does.
                const int storeId = store->Id;
                connect(pin.get(), &toolkit::ui::Pin::Clicked, this, [this, storeId] { OpenStore(storeId); });
                storeMap_->AddPin(std::move(pin));
            }
            // A load without stores leaves the next one to add the pins.
            if (!pins.isEmpty()) pinsAdded_ = true;
        }
    }
    // Reached whether or not pins were added by this call. When the block above is skipped nothing
    // has been awaited, so self needs no check on that path.
    storeMap_->setVisible(true);
}

void StoreMapPage::OpenStore(int storeId) {
    std::shared_ptr<IPageFactory> pages = pages_;
    toolkit::FireAndForget(NavigateOnTapAsync(*this, *ViewModel(), *storeMap_, [pages, storeId] {
        return pages->CreateStoreDetailsPage(storeId).Page;
    }));
}

void StoreMapPage::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    StoreMapPageBase::OnViewModelError(sender, args);
    QPointer<StoreMapPage> self(this);
    PostRetryAlert(
        *this, args,
        [self]() -> QCoro::Task<void> {
            // The same command as in the constructor, so a load that succeeds comes back through
            // StoresLoaded and adds the pins if none were added before.
            if (self) self->ViewModel()->ReloadCommand()->Execute({});
            co_return;
        },
        [self]() -> QCoro::Task<void> {
            // Not awaited: the handler ends at once and does not depend on a page that the pop may
            // destroy.
            if (self) toolkit::FireAndForget(self->Navigation().PopAsync());
            co_return;
        });
}

}  // namespace brevinkart
