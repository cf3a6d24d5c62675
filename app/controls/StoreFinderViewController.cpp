/*
 * Links the store finder's QML drawing to its view model in both directions. Changes of position
 * and nearest store come out as one signal, ShowsCardChanged, on which the QML reads the card, the
 * no-store block and its texts again. Calls from the QML go the other way and end in the view
 * model's commands or its selected shortcut. SetViewModel has to come first: until then those
 * calls do nothing and the shortcut list is empty. The view model is held weakly, so once it is
 * destroyed the same null checks apply.
 */
#include "app/controls/StoreFinderViewController.h"

#include <QLoggingCategory>

#include "app/shell/IconFiles.h"
#include "app/shell/StringResources.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/device/IToastNotifier.h"

namespace brevinkart::controls {

namespace {

void RunIfAble(toolkit::Command* command) {
    if (command && command->CanExecute()) command->Execute();
}

}  // namespace

StoreFinderViewController::StoreFinderViewController(QObject* parent)
    : QObject(parent), openingHoursConverter_(QmlConverter::LookupText(this)) {}

QUrl StoreFinderViewController::HeaderImage() { return IconFiles::Url(IconFiles::StartHeaderImage); }

QUrl StoreFinderViewController::RouteIcon() { return IconFiles::Url(IconFiles::RouteIcon); }

void StoreFinderViewController::SetViewModel(StoreFinderViewModel* viewModel) {
    if (viewModel == viewModel_) return;
    // The old view model's connections go before the pointer changes; otherwise a model that is no
    // longer shown would still raise ShowsCardChanged and toasts here.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    viewModel_ = viewModel;
    if (viewModel_) {
        connections_.append(connect(viewModel_, &StoreFinderViewModel::HasPositionChanged, this,
                                    &StoreFinderViewController::ShowsCardChanged));
        connections_.append(connect(viewModel_, &StoreFinderViewModel::NearestStoreChanged, this,
                                    &StoreFinderViewController::ShowsCardChanged));
        connections_.append(connect(viewModel_, &StoreFinderViewModel::SearchTextTooShort, this,
                                    &StoreFinderViewController::OnSearchTextTooShort));
    }
    // Sent once viewModel_ and the connections are in place, since receivers read the new state
    // from inside these signals.
    Q_EMIT ViewModelChanged();
    Q_EMIT ShowsCardChanged();
    InitializeShortcuts();
}

void StoreFinderViewController::InitializeShortcuts() {
    if (initialized_ || !viewModel_) return;
    initialized_ = true;

    MenuEntry scan;
    scan.Title = StringResources::MenuEntry5Title();
    scan.Icon = IconFiles::ScanShortcutIcon;
    scan.Command = viewModel_->ScanCommand();
    MenuEntry range;
    range.Title = StringResources::MenuEntry3Title();
    range.Icon = IconFiles::FeaturePage36ShortcutIcon;
    range.Command = viewModel_->OpenFeaturePage36Command();
    range.ExtraText = RangeShortcutKey;
    shortcuts_ = {scan, range};
    Q_EMIT ShortcutsChanged();
}

bool StoreFinderViewController::IsPositionKnown() const {
    // Stricter than ShowsCard, which does not ask for geolocation. With a position held,
    // geolocation unavailable and no nearest store, the no-store block shows and its texts say
    // that the location is unavailable.
    return viewModel_ && viewModel_->HasPosition() &&
           ServiceResolver::Resolve<LocationService>()->IsGeolocationAvailable();
}

// "No store found" only where a search near the device could find none: without a position
// nothing was searched.
QString StoreFinderViewController::NoStoreText() const {
    return IsPositionKnown() ? StringResources::NoStoreFoundText() : StringResources::LocationUnavailableText();
}

QString StoreFinderViewController::NoStoreHint() const {
    return IsPositionKnown() ? StringResources::NoStoreFoundHint() : StringResources::LocationUnavailableHint();
}

QVariantList StoreFinderViewController::ShortcutsForQml() const {
    QVariantList list;
    for (const MenuEntry& entry : shortcuts_) list.append(QVariant::fromValue(entry));
    return list;
}

bool StoreFinderViewController::ShowsCard() const {
    return viewModel_ && viewModel_->HasPosition() && viewModel_->NearestStore() != nullptr;
}

void StoreFinderViewController::chooseShortcut(int index) {
    // With two entries only 0 and 1 pass; before InitializeShortcuts has run the list is empty and
    // every index is refused.
    if (!viewModel_ || index < 0 || index >= shortcuts_.size()) return;
    viewModel_->SetSelectedShortcut(QVariant::fromValue(shortcuts_[index]));
}

void StoreFinderViewController::entrySearch(const QVariant& text) {
    if (!viewModel_) return;
    // The type is tested because toString alone would turn the number 12 into the text "12"; here
    // it becomes an empty text. The text is set before the command is asked whether it can run, so
    // that answer can depend on it.
    viewModel_->SetSearchText(text.typeId() == QMetaType::QString ? text.toString() : QString());
    RunIfAble(viewModel_->SearchCommand());
}

void StoreFinderViewController::search() {
    if (viewModel_) RunIfAble(viewModel_->SearchCommand());
}

void StoreFinderViewController::showDirections() {
    if (viewModel_) RunIfAble(viewModel_->DirectionsCommand());
}

void StoreFinderViewController::callStore() {
    if (viewModel_) RunIfAble(viewModel_->CallStoreCommand());
}

void StoreFinderViewController::openNearestStore() {
    if (viewModel_) RunIfAble(viewModel_->OpenNearestStoreCommand());
}

void StoreFinderViewController::openStores() {
    if (viewModel_) RunIfAble(viewModel_->OpenPageKind1Command());
}

void StoreFinderViewController::OnSearchTextTooShort() {
    // The lambda captures nothing, so the coroutine needs neither this controller nor the closure
    // once it has suspended.
    auto show = []() -> QCoro::Task<void> {
        auto toasts = ServiceResolver::Resolve<toolkit::IToastNotifier>();
        auto notify = toasts->Notify(toolkit::ToastKind::Information, StringResources::SearchTooShortText(), QString(),
                                     TooShortToastSeconds, QVariant(), true);
        co_await std::move(notify);
    };
    toolkit::FireAndForget(show());
}

}  // namespace brevinkart::controls
