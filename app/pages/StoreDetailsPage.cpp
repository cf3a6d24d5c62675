/*
 * Shows one store and keeps the title, map and texts in step with the view model. The constructor
 * sets the store id, builds the view tree, connects, applies the store at hand and only then
 * starts the load, whose results arrive as signals. FollowStore moves the per-store connections to
 * the current store item and refreshes what is derived from it. The text getters read the view
 * model afresh on each call and keep no copy.
 */
#include "app/pages/StoreDetailsPage.h"

#include <QPointer>

#include "app/controls/Converters.h"
#include "app/shell/IconFiles.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"
#include "toolkit/ui/map/MapView.h"

namespace brevinkart {

StoreDetailsPage::StoreDetailsPage(int storeId, QQuickItem* parent) : StoreDetailsPageBase(parent) {
    StoreDetailsViewModel& viewModel = *ViewModel();
    viewModel.SetStoreId(storeId);
    toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("StoreDetailsPage.qml")),
        {toolkit::ui::Named(QStringLiteral("MainLayout"), mainLayout_),
         toolkit::ui::Named(QStringLiteral("StoreMap"), storeMap_),
         toolkit::ui::Named(QStringLiteral("OpenStateIcon"), openStateIcon_),
         toolkit::ui::Named(QStringLiteral("TodayHoursLabel"), todayHoursLabel_),
         toolkit::ui::Named(QStringLiteral("OpeningHoursList"), openingHoursList_)});
    SetBackButtonTitle(EmptyBackButtonTitle());

    connect(&viewModel, &StoreDetailsViewModel::IsOpenNowChanged, this, &StoreDetailsPage::openStateChanged);
    connect(&viewModel, &StoreDetailsViewModel::StoreChanged, this,
            [this] { FollowStore(ViewModel()->Store().get()); });
    // A store the view model holds already raises no StoreChanged here, so it is applied by hand.
    // Null is allowed and leaves the map without a pin.
    FollowStore(viewModel.Store().get());

    toolkit::FireAndForget(viewModel.LoadAsync());
}

// The former store's connections go first: otherwise its later changes would still refresh this
// page, and a second call for the same store would connect everything twice. A null store keeps
// the old title, but the map and the three texts are refreshed all the same, so they let go of the
// former store's values.
void StoreDetailsPage::FollowStore(StoreItem* store) {
    for (const auto& connection : storeConnections_) disconnect(connection);
    storeConnections_.clear();
    if (store) {
        // Today's hours are looked up by the store's id, so a new id has to raise openStateChanged
        // as well.
        storeConnections_ = {
            connect(store, &StoreItem::IdChanged, this, &StoreDetailsPage::openStateChanged),
            connect(store, &StoreItem::Info3Changed, this, &StoreDetailsPage::addressTextChanged),
            connect(store, &StoreItem::PhoneChanged, this, &StoreDetailsPage::phoneTextChanged),
            connect(store, &StoreItem::PositionChanged, this, &StoreDetailsPage::ApplyStoreToMap),
            connect(store, &StoreItem::NameChanged, this,
                    [this] {
                        SetTitle(ViewModel()->Store()->Name());
                        // The pin carries the store's name, so a new name needs a new pin.
                        ApplyStoreToMap();
                    }),
        };
        SetTitle(store->Name());
    }
    ApplyStoreToMap();
    Q_EMIT openStateChanged();
    Q_EMIT addressTextChanged();
    Q_EMIT phoneTextChanged();
}

QString StoreDetailsPage::PhoneText() const {
    const auto& store = ViewModel()->Store();
    return store ? store->Phone() : QString();
}

QString StoreDetailsPage::AddressText() const {
    const auto& store = ViewModel()->Store();
    if (!store) return {};
    return controls::TextReplaceConverter().Convert(store->Info3()).value_or(QString());
}

StoreDetailsPage::~StoreDetailsPage() {
    // The store belongs to the view model, which outlives this page's own part.
    for (const auto& connection : storeConnections_) disconnect(connection);
}

QUrl StoreDetailsPage::OpenStateIcon() const {
    return IconFiles::Url(ViewModel()->IsOpenNow() ? IconFiles::OpenNowIcon : IconFiles::ClosedNowIcon);
}

QString StoreDetailsPage::TodayHoursText() const {
    // The closed text wins over a missing store: while IsOpenNow is false it is given even before
    // a store is there. An open state without a store gives an empty text.
    if (!ViewModel()->IsOpenNow()) return StringResources::ClosedText();
    const auto& store = ViewModel()->Store();
    if (!store) return {};
    return controls::LookupTextConverter().Convert(store->Id());
}

QUrl StoreDetailsPage::RouteIcon() { return IconFiles::Url(IconFiles::RouteIcon); }

void StoreDetailsPage::showRoute() { ViewModel()->DirectionsCommand()->Execute(QVariant()); }

void StoreDetailsPage::callStore() { ViewModel()->CallCommand()->Execute(QVariant()); }

void StoreDetailsPage::DialFromEvent(const QVariant& argument) {
    // The type must match exactly. toString would turn a number into text too, but a variant
    // holding 112 as an int is turned away here.
    if (argument.metaType() != QMetaType::fromType<QString>()) return;
    if (const auto& dialer = ServiceResolver::Resolve<LocationService>()->Current())
        dialer->DialNumber(argument.toString());
}

void StoreDetailsPage::ApplyStoreToMap() {
    if (!storeMap_) return;
    // Pins are cleared before the checks below, so a store that lost its position, or no store at
    // all, leaves no old pin behind.
    storeMap_->ClearPins();
    const auto& store = ViewModel()->Store();
    const auto position = store ? store->Position() : nullptr;
    if (!position) return;
    const toolkit::ui::Position centre{position->Latitude, position->Longitude};
    storeMap_->MoveToRegion(
        toolkit::ui::MapSpan::FromCenterAndRadius(centre, toolkit::ui::Distance::FromMiles(MapRadiusMiles)));
    storeMap_->AddPin(
        std::make_shared<toolkit::ui::Pin>(toolkit::ui::Pin::PinType::Generic, centre, store->Name(), store->Info3()));
}

void StoreDetailsPage::OnAppearing() {
    StoreDetailsPageBase::OnAppearing();
    ViewModel()->AppearingCommand()->Execute(QVariant());
}

void StoreDetailsPage::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    StoreDetailsPageBase::OnViewModelError(sender, args);
    QPointer<StoreDetailsPage> self(this);
    PostRetryAlert(
        *this, args,
        [self]() -> QCoro::Task<void> {
            // The page may be gone when the alert is answered. After the wait nothing of it is
            // touched, so it may also go during the load.
            if (!self) co_return;
            auto load = self->ViewModel()->LoadAsync();
            co_await std::move(load);
        },
        [self]() -> QCoro::Task<void> {
            if (!self) co_return;
            auto back = self->Navigation().PopAsync();
            co_await std::move(back);
        });
}

}  // namespace brevinkart
