/*
 * Gives view models their shared services and runs their operations under a busy flag. TryExecute
 * and TryExecuteAsync open a BusyScope, check the connection if asked to, run the action and turn
 * whatever it throws into one Error signal and a false result. The contact operations record their
 * event first and then act.
 */
#include "app/viewmodels/BaseViewModel.h"

#include <QUrl>

#include "app/shell/AnalyticsService.h"
#include "app/shell/App.h"
#include "app/shell/LogService.h"
#include "app/shell/StringResources.h"
#include "app/shell/UriOpener.h"
#include "app/viewmodels/NoConnectionException.h"
#include "core/services/IApiServiceA.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/text/Format.h"

namespace brevinkart {

QString BaseViewModel::CallActionText() { return QStringLiteral("call"); }
QString BaseViewModel::LinkActionText() { return QStringLiteral("link"); }

BaseViewModel::BaseViewModel(QObject* parent)
    : ObservableBase(parent),
      analyticsService_(ServiceResolver::Resolve<AnalyticsService>()),
      logService_(ServiceResolver::Resolve<LogService>()),
      locationService_(ServiceResolver::Resolve<LocationService>()) {}

BaseViewModel::~BaseViewModel() = default;

void BaseViewModel::SetIsBusy(bool value) {
    SetProperty(isBusy_, value, &BaseViewModel::IsBusyChanged);
    // Pages bind to the inverse too; it is announced after every write.
    OnPropertyChanged(&BaseViewModel::IsNotBusyChanged);
}

void BaseViewModel::SetIsLoaded(bool value) { SetProperty(isLoaded_, value, &BaseViewModel::IsLoadedChanged); }

std::shared_ptr<IApiServiceA> BaseViewModel::OverrideService() const {
    return overrideService_ ? overrideService_ : ServiceResolver::Resolve<IApiServiceA>();
}

void BaseViewModel::ResetCancellation() {
    if (cancellation_.stop_requested() || !cancellation_.stop_possible()) return;
    cancellation_.request_stop();
    // Tokens handed out earlier stay cancelled; CancelToken gives out tokens of the new source
    // from here on.
    cancellation_ = std::stop_source();
}

bool BaseViewModel::TryExecute(const std::function<void()>& action, bool needsNetwork) {
    // The scope sets the flag without testing it, so an operation started while another runs is
    // not refused; a caller that wants one at a time has to look at IsBusy first.
    BusyScope scope(*this);
    try {
        if (needsNetwork && !App::IsConnected()) throw NoConnectionException();
        action();
        return true;
    } catch (...) {
        // Raised while the scope is still open, so receivers of Error see IsBusy as true.
        RaiseError({StringResources::ErrorMessageText(), std::current_exception(), {}});
        return false;
    }
}

// The action is taken by value, which keeps its captures alive in the coroutine for as long as it
// waits.
QCoro::Task<bool> BaseViewModel::TryExecuteAsync(std::function<QCoro::Task<void>()> action, bool needsNetwork) {
    QPointer<BaseViewModel> self(this);
    BusyScope scope(*this);
    std::exception_ptr failure;
    try {
        // Thrown inside the try so that a missing connection takes the same path as a failing
        // action: the action is not run, Error is raised once and the result is false.
        if (needsNetwork && !App::IsConnected()) throw NoConnectionException();
        co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return false;  // the page and its view model are gone: nobody to tell
    if (failure) RaiseError({StringResources::ErrorMessageText(), failure, {}});
    co_return !failure;
}

void BaseViewModel::RaiseError(const ViewModelErrorEventArgs& args) { Q_EMIT Error(this, args); }

void BaseViewModel::CallContactNumber() {
    const QString number = StringResources::ContactPhoneText();
    logService_->TrackEvent(AnalyticsEventCategory::Contact, CallActionText(), number, std::nullopt);
    // Without a dialler nothing is called, but the event above has been sent all the same.
    if (const auto& dialer = locationService_->Current()) dialer->DialNumber(number);
}

void BaseViewModel::OpenContactLink() {
    const QString address = StringResources::ContactAddressText();
    logService_->TrackEvent(AnalyticsEventCategory::Contact, LinkActionText(), address, std::nullopt);
    const QString link = toolkit::Format(QLocale::c(), QStringLiteral("mailto:{0}"), address);
    ServiceResolver::Resolve<UriOpener>()->OpenUri(QUrl(link));
}

BusyScope::BusyScope(BaseViewModel& viewModel) : viewModel_(&viewModel) { viewModel.SetIsBusy(true); }

BusyScope::~BusyScope() {
    if (viewModel_) viewModel_->SetIsBusy(false);
}

}  // namespace brevinkart
