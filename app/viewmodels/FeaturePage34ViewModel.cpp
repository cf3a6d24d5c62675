/*
 * Shows one stored item, removes it, and opens the form for another. SetEntity supplies the item
 * and has to come before LoadAsync, which builds the header from it and clears the section flags;
 * the row values are computed from the item on each read. Removal goes through the list service by
 * the item's Key and pops the page only if something was removed. Loading and removal turn their
 * exceptions into an Error event, whereas AddItemAsync lets them pass to whoever awaits it.
 */
#include "app/viewmodels/FeaturePage34ViewModel.h"

#include <QPointer>
#include <optional>
#include <stdexcept>

#include "app/shell/LogService.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/services/IListServiceC.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/text/Format.h"

namespace brevinkart {

namespace {

// The header: the holder, then the item's title.
const QString kHeaderFormat = QStringLiteral("{0} – {1}");

// A field of the item as text: texts and numbers as they are, null as empty.
QString FieldText(const QJsonValue& value) { return value.isNull() ? QString() : value.toVariant().toString(); }

}  // namespace

QString FeaturePage34ViewModel::ItemPageActionText() { return QStringLiteral("show-card"); }
QString FeaturePage34ViewModel::RemoveActionText() { return QStringLiteral("remove"); }
QString FeaturePage34ViewModel::ItemLabelText() { return QStringLiteral("card"); }

FeaturePage34ViewModel::FeaturePage34ViewModel(std::shared_ptr<IListServiceC> items)
    : items_(std::move(items)),
      openActionCommand_(new toolkit::Command(
          [this] {
              if (IsBusy()) return;
              BusyScope scope(*this);
              // The busy scope lasts only for this call. RemoveEntryAsync does not test IsBusy, so
              // an action that starts it from in here is not turned away.
              if (openAction_) openAction_();
          },
          this)),
      addItemCommand_(new toolkit::Command([this] { return AddItemAsync(); }, this)) {
    for (auto& command : placeholderCommands_) {
        // The page's action rows lead nowhere yet: a tap only passes through busy.
        command = new toolkit::Command(
            [this] {
                if (IsBusy()) return;
                BusyScope scope(*this);
            },
            this);
    }
}

FeaturePage34ViewModel::~FeaturePage34ViewModel() = default;

void FeaturePage34ViewModel::SetEntity(std::shared_ptr<DataRecord06> entity) {
    // An unchanged pointer ends here without any signal. The header is not among the values
    // announced below: it is stored text that LoadAsync builds.
    if (!SetProperty(entity_, std::move(entity), &FeaturePage34ViewModel::EntityChanged)) return;
    OnPropertyChanged(&FeaturePage34ViewModel::ShowsExtraInfoChanged);
    OnPropertyChanged(&FeaturePage34ViewModel::CardNumberValueChanged);
    OnPropertyChanged(&FeaturePage34ViewModel::RowOneValueChanged);
    OnPropertyChanged(&FeaturePage34ViewModel::RowThreeValueChanged);
    OnPropertyChanged(&FeaturePage34ViewModel::RowOneVisibleChanged);
}

// The record is copied into the variant, so QML gets a snapshot and not the shared object.
QVariant FeaturePage34ViewModel::EntityValue() const { return entity_ ? QVariant::fromValue(*entity_) : QVariant(); }

bool FeaturePage34ViewModel::ShowsExtraInfo() const {
    // Only a JSON null counts as missing: an Info3 of "" is not null, so it still gives true where
    // the region shows the featured category.
    return Location().ShowsFeaturedCategory() && entity_ && !entity_->Info3.isNull();
}

QString FeaturePage34ViewModel::CardNumberValue() const { return entity_ ? entity_->Key : QString(); }
QString FeaturePage34ViewModel::RowOneValue() const { return entity_ ? FieldText(entity_->Info1) : QString(); }
QString FeaturePage34ViewModel::RowThreeValue() const { return entity_ ? FieldText(entity_->Info3) : QString(); }

QCoro::Task<bool> FeaturePage34ViewModel::LoadAsync() {
    if (IsBusy()) co_return false;
    BusyScope scope(*this);
    try {
        SetSectionFlag1(false);
        // Thrown inside the try on purpose of the common path: a missing item ends in the handler
        // below like any other failure, as an Error event and a false result.
        if (!entity_) throw std::logic_error("The stored item page was loaded without its item");
        // Info1 "A" and Info2 "B" give "A – B"; a null Info1 becomes empty text and the dash
        // stays, giving " – B".
        SetHeaderText(toolkit::Format(kHeaderFormat, FieldText(entity_->Info1), FieldText(entity_->Info2)));
        SetSectionFlag2(false);
        SetSectionFlag3(false);
        SetSectionFlag4(false);
        Log().TrackEvent(AnalyticsEventCategory::Card, ItemPageActionText(), ItemLabelText(), std::nullopt);
    } catch (...) {
        RaiseError({StringResources::ErrorMessageText(), std::current_exception(), {}});
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> FeaturePage34ViewModel::RemoveEntryAsync() {
    QPointer<FeaturePage34ViewModel> self(this);
    std::exception_ptr failure;
    try {
        if (!entity_) throw std::logic_error("There is no stored item to remove");
        // The local copy keeps the service alive across the await, even if the page and this view
        // model go away first.
        const auto items = items_;
        auto removing = items->RemoveItemAsync(entity_->Key);
        const bool removed = co_await std::move(removing);
        // After the await the object may be gone, so self is tested before any member is used.
        // When nothing was removed, no event is tracked and the page is not popped.
        if (!self || !removed) co_return;
        Log().TrackEvent(AnalyticsEventCategory::Card, RemoveActionText(), ItemLabelText(), std::nullopt);
        INavigationWrapper* navigation = Navigation();
        if (!navigation) throw std::logic_error("FeaturePage34ViewModel: no navigation to close the page with");
        auto pop = navigation->PopAsync(true);
        co_await std::move(pop);
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is raised outside the handler and only while the view model still exists,
    // because the pop can end its life.
    if (failure && self) RaiseError({StringResources::ErrorMessageText(), failure, {}});
}

QCoro::Task<void> FeaturePage34ViewModel::AddItemAsync() {
    if (IsBusy()) co_return;
    // The scope lives in the coroutine until the push has finished, so a second tap during the
    // page transition returns at the check above.
    BusyScope scope(*this);
    INavigationWrapper* navigation = Navigation();
    if (!navigation) throw std::logic_error("FeaturePage34ViewModel: no navigation to open the form with");
    const CreatedPage<FeaturePage01ViewModel> form = ServiceResolver::Resolve<IPageFactory>()->CreateFeaturePage01();
    auto push = navigation->PushAsync(form.Page, true);
    co_await std::move(push);
}

}  // namespace brevinkart
