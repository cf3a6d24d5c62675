/*
 * Drives the card form and the card list: scanning a number, registering it, reloading the stored
 * cards and opening one. Each command starts one coroutine, and the page is told of results
 * through properties, optional callbacks and Error. A registration runs in sequence: length check,
 * service call, count of stored items, push of the next page, then the completed callback. Since
 * the view model may be gone after an await, most coroutines hold a guarded pointer and test it
 * before touching members again.
 */
#include "app/viewmodels/FeaturePage01ViewModel.h"

#include <QPointer>
#include <optional>

#include "app/shell/AnalyticsService.h"
#include "app/shell/LogService.h"
#include "app/shell/ScanService.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/services/IListServiceC.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/device/IPermissionService.h"

namespace brevinkart {

namespace {

// The registration statuses of the web service.
constexpr int kRegistered = 1;
// Compared with the result of GetItemCountKindAsync, not with a registration status, although 1
// and 2 occur in both.
constexpr int kOneItem = 1;
constexpr int kSeveralItems = 2;

}  // namespace

QString FeaturePage01ViewModel::RegisterActionText() { return QStringLiteral("register-card"); }
QString FeaturePage01ViewModel::ItemLabelText() { return QStringLiteral("card"); }

// The list model can take items_ here because items_ is declared, and so constructed, before it.
// The retry command runs the same coroutine as the register command, so it reads the number and
// code as they are at that moment.
FeaturePage01ViewModel::FeaturePage01ViewModel(std::shared_ptr<IListServiceC> items)
    : itemsModel_(new toolkit::ListModelAdapter(items_, this)),
      itemService_(std::move(items)),
      scanCommand_(new toolkit::Command([this] { return ScanWithPermissionAsync(); }, this)),
      registerCommand_(new toolkit::Command([this] { return RegisterAsync(); }, this)),
      retryCommand_(new toolkit::Command([this] { return RegisterAsync(); }, this)),
      reloadCommand_(new toolkit::Command([this] { return ReloadItemsAsync(); }, this)),
      openItemCommand_(new toolkit::Command(
          [this](const QVariant& parameter) -> QCoro::Task<void> {
              // Anything but an item opens nothing.
              if (parameter.metaType() != QMetaType::fromType<DataRecord06>()) co_return;
              auto open = OpenItemAsync(parameter.value<DataRecord06>());
              co_await std::move(open);
          },
          this)),
      addItemCommand_(new toolkit::Command([this] { return AddItemAsync(); }, this)) {}

FeaturePage01ViewModel::~FeaturePage01ViewModel() = default;

bool FeaturePage01ViewModel::HasOptionalAreaA() const { return Location().HasOptionalAreaA(); }
bool FeaturePage01ViewModel::HasOptionalAreaB() const { return Location().HasOptionalAreaB(); }

void FeaturePage01ViewModel::ShowError() {
    if (showError_) showError_();
}

void FeaturePage01ViewModel::Completed() {
    if (completed_) completed_();
}

void FeaturePage01ViewModel::RaiseFailure(std::exception_ptr failure) {
    RaiseError({StringResources::ErrorMessageText(), std::move(failure), {}});
}

QCoro::Task<void> FeaturePage01ViewModel::ScanAsync() {
    QPointer<FeaturePage01ViewModel> self(this);
    // Resolved before the try and kept in a local, so a failure can be reported even when the view
    // model was destroyed during the scan.
    const auto analytics = ServiceResolver::Resolve<AnalyticsService>();
    std::exception_ptr failure;
    try {
        const auto scanner = ServiceResolver::Resolve<ScanService>();
        auto scan = scanner->ScanTextAsync();
        const QString text = co_await std::move(scan);
        if (self) SetNumberText(text);
    } catch (...) {
        failure = std::current_exception();
    }
    // A scan the user cancelled also arrives as an exception, but it is no error and is dropped.
    if (failure && !IsScanCancelled(failure)) analytics->ReportError(failure);
}

QCoro::Task<void> FeaturePage01ViewModel::ScanWithPermissionAsync() {
    QPointer<FeaturePage01ViewModel> self(this);
    const auto analytics = ServiceResolver::Resolve<AnalyticsService>();
    std::exception_ptr failure;
    try {
        const auto permissions = ServiceResolver::Resolve<toolkit::IPermissionService>();
        auto check = permissions->CheckPermissionStatusAsync(toolkit::Permission::Camera);
        toolkit::PermissionStatus status = co_await std::move(check);
        // The user is asked only when the permission is not already granted.
        if (status != toolkit::PermissionStatus::Granted) {
            auto request = permissions->RequestPermissionsAsync({toolkit::Permission::Camera});
            const auto answers = co_await std::move(request);
            // An answer without an entry for the camera counts as Unknown, which below neither
            // scans nor runs the denied action.
            status = answers.value(toolkit::Permission::Camera, toolkit::PermissionStatus::Unknown);
        }
        if (!self) co_return;
        switch (toolkit::ClassifyPermissionStatus(status)) {
            case toolkit::PermissionOutcome::Granted: {
                // ScanAsync catches and reports its own scan failures, so they do not reach the
                // handler below and are not reported twice.
                auto scan = ScanAsync();
                co_await std::move(scan);
                break;
            }
            case toolkit::PermissionOutcome::Refused:
                if (permissionDenied_) permissionDenied_();
                break;
            case toolkit::PermissionOutcome::Unknown:
                break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) analytics->ReportError(failure);
}

QCoro::Task<void> FeaturePage01ViewModel::RegisterAsync() {
    if (IsBusy()) co_return;
    QPointer<FeaturePage01ViewModel> self(this);
    BusyScope scope(*this);
    std::exception_ptr failure;
    try {
        // The length is taken as typed, with nothing trimmed: 16 digits in four groups with spaces
        // between them make 19 characters and are refused without a call to the service.
        if (numberText_.isNull() || numberText_.size() != kNumberLength) {
            SetErrorText(StringResources::WrongNumberText());
            ShowError();
            co_return;
        }
        // The local copy keeps the service alive across the awaits, even if the view model and its
        // own reference go away.
        const auto service = itemService_;
        auto registering = service->RegisterItemAsync(numberText_, codeText_);
        const int status = co_await std::move(registering);
        if (!self) co_return;
        switch (status) {
            case kRegistered: {
                // Tracked as soon as the service accepts the card, so the event stands even when
                // no next page can be opened.
                Log().TrackEvent(AnalyticsEventCategory::Card, RegisterActionText(), ItemLabelText(), std::nullopt);
                auto counting = service->GetItemCountKindAsync();
                const int countKind = co_await std::move(counting);
                if (!self) co_return;
                auto opening = OpenNextPageAsync(countKind);
                const bool opened = co_await std::move(opening);
                // Without a pushed page the form must stay: the callback takes it off the stack,
                // and the user would lose the form with nothing opened in its place.
                if (self && opened) Completed();
                break;
            }
            case 2:
                SetErrorText(StringResources::RegistrationStatusText2());
                ShowError();
                break;
            case 3:
                SetErrorText(StringResources::RegistrationStatusText3());
                ShowError();
                break;
            case 4:
                SetErrorText(StringResources::RegistrationStatusText4());
                ShowError();
                break;
            default:
                ShowError();
                break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Raised with the text alone; unlike RaiseFailure, it does not pass the exception on.
    if (failure && self) RaiseError({StringResources::ErrorMessageText(), {}, {}});
}

QCoro::Task<bool> FeaturePage01ViewModel::OpenNextPageAsync(int countKind) {
    const auto pages = ServiceResolver::Resolve<IPageFactory>();
    if (countKind == kOneItem) {
        const auto service = itemService_;
        auto reading = service->GetItemsAsync();
        const StoredItems stored = co_await std::move(reading);
        // The count and the items come from two separate calls, so the list may be empty or hold a
        // null entry despite the count; then no page is opened.
        if (stored.isEmpty() || !stored.first()) co_return false;
        const CreatedPage<FeaturePage34ViewModel> page = pages->CreateFeaturePage34(*stored.first());
        auto push = Navigation()->PushAsync(page.Page, true);
        co_await std::move(push);
        co_return true;
    }
    if (countKind == kSeveralItems) {
        // The list page has the same view model type as the form, but its own instance.
        const CreatedPage<FeaturePage01ViewModel> page = pages->CreateFeaturePage04();
        auto push = Navigation()->PushAsync(page.Page, true);
        co_await std::move(push);
        co_return true;
    }
    // Any other count kind opens nothing, and RegisterAsync then leaves the form where it is.
    co_return false;
}

QCoro::Task<void> FeaturePage01ViewModel::ReloadItemsAsync() {
    QPointer<FeaturePage01ViewModel> self(this);
    std::exception_ptr failure;
    try {
        while (!items_.IsEmpty()) items_.RemoveAt(items_.Count() - 1);
        // The old entries are already removed at this point, so a failed read leaves the list
        // empty instead of showing outdated cards.
        const auto service = itemService_;
        auto reading = service->GetItemsAsync();
        const StoredItems stored = co_await std::move(reading);
        if (!self) co_return;
        for (const auto& item : stored) items_.Add(item);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self) RaiseFailure(failure);
}

// The item is taken by value, so the coroutine has its own copy and does not depend on the list or
// the command parameter while it is suspended.
QCoro::Task<void> FeaturePage01ViewModel::OpenItemAsync(DataRecord06 item) {
    QPointer<FeaturePage01ViewModel> self(this);
    std::exception_ptr failure;
    try {
        const CreatedPage<FeaturePage34ViewModel> page =
            ServiceResolver::Resolve<IPageFactory>()->CreateFeaturePage34(item);
        auto push = Navigation()->PushAsync(page.Page, true);
        co_await std::move(push);
        // Only after the push has ended, so a failed push raises Error and the completed callback
        // does not run.
        if (self) Completed();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self) RaiseFailure(failure);
}

// Nothing is caught here, so a failed push passes to whoever awaits the task, and the scope clears
// the busy state. Completed is not run either: the list stays on the stack beneath the form.
QCoro::Task<void> FeaturePage01ViewModel::AddItemAsync() {
    if (IsBusy()) co_return;
    BusyScope scope(*this);
    const CreatedPage<FeaturePage01ViewModel> form = ServiceResolver::Resolve<IPageFactory>()->CreateFeaturePage01();
    auto push = Navigation()->PushAsync(form.Page, true);
    co_await std::move(push);
}

}  // namespace brevinkart
