#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <stop_token>

#include "app/viewmodels/INavigationWrapper.h"
#include "app/viewmodels/ViewModelErrorEventArgs.h"
#include "core/services/ObservableBase.h"

namespace brevinkart {

class AnalyticsService;
class IApiServiceA;
class LocationService;
class LogService;

// The base of every view model: the three services each screen needs, a busy
// flag (and its inverse) that pages bind to and that serves as the
// one-operation-at-a-time guard, a loaded flag, the page's navigation, a
// renewable cancellation source, and guarded execution that turns any failure
// into one Error signal.
//
// Owner and thread: made by the container together with its page, which owns
// it; used on the UI thread. Error may be connected from any thread.
class BaseViewModel : public ObservableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(bool isBusy READ IsBusy WRITE SetIsBusy NOTIFY IsBusyChanged)
    Q_PROPERTY(bool isNotBusy READ IsNotBusy NOTIFY IsNotBusyChanged)
    Q_PROPERTY(bool isLoaded READ IsLoaded WRITE SetIsLoaded NOTIFY IsLoadedChanged)

public:
    // Analytics action texts of the contact operations; stores send the same
    // call action when a store is dialled.
    static QString CallActionText();
    static QString LinkActionText();

    // Resolves AnalyticsService, LogService and LocationService, in this
    // order, from the installed container (ServiceResolver).
    explicit BaseViewModel(QObject* parent = nullptr);
    ~BaseViewModel() override;

    bool IsBusy() const { return isBusy_; }
    // Notifies IsBusy on a change, and IsNotBusy after every call, also when
    // the value stayed.
    void SetIsBusy(bool value);
    bool IsNotBusy() const { return !isBusy_; }
    bool IsLoaded() const { return isLoaded_; }
    void SetIsLoaded(bool value);

    // The page's navigation, handed over by the page base; null before.
    INavigationWrapper* Navigation() const { return navigation_.get(); }
    void SetNavigation(std::shared_ptr<INavigationWrapper> navigation) { navigation_ = std::move(navigation); }

    // The web-service operations to use: the one set, or else a fresh
    // look-up in the container at every read (nothing is kept).
    std::shared_ptr<IApiServiceA> OverrideService() const;
    void SetOverrideService(std::shared_ptr<IApiServiceA> service) { overrideService_ = std::move(service); }

    // Token of the current cancellation source; only ResetCancellation
    // cancels it.
    std::stop_token CancelToken() const { return cancellation_.get_token(); }
    // Cancels the current source and puts a new one in its place, unless it
    // is already cancelled.
    void ResetCancellation();

    // Runs `action` with IsBusy set. With `needsNetwork` and no connection it
    // does not run it and fails with NoConnectionException. Any failure is
    // raised as one Error (the generic error text, the failure) and the
    // result is false; IsBusy is false afterwards either way.
    bool TryExecute(const std::function<void()>& action, bool needsNetwork);
    // The same for an awaitable action; IsBusy stays set until it finished.
    QCoro::Task<bool> TryExecuteAsync(std::function<QCoro::Task<void>()> action, bool needsNetwork);

    // Emits Error with this view model as sender; nothing happens without a
    // receiver.
    virtual void RaiseError(const ViewModelErrorEventArgs& args);

    // The contact operations: an analytics event, then a call of the contact
    // number (when the device has a dialler) or the contact mail link.
    void CallContactNumber();
    void OpenContactLink();

Q_SIGNALS:
    void IsBusyChanged();
    void IsNotBusyChanged();
    void IsLoadedChanged();
    void Error(QObject* sender, const brevinkart::ViewModelErrorEventArgs& args);

protected:
    AnalyticsService& Analytics() const { return *analyticsService_; }
    LogService& Log() const { return *logService_; }
    LocationService& Location() const { return *locationService_; }

private:
    std::stop_source cancellation_;
    std::shared_ptr<AnalyticsService> analyticsService_;
    std::shared_ptr<LogService> logService_;
    std::shared_ptr<LocationService> locationService_;
    std::shared_ptr<IApiServiceA> overrideService_;
    std::shared_ptr<INavigationWrapper> navigation_;
    bool isBusy_ = false;
    bool isLoaded_ = false;
};

// Holds a view model's IsBusy for one operation: set on construction, cleared
// on destruction, however the scope is left. IsBusy is a flag, not a count:
// an inner scope that ends clears it for the outer one too. A view model
// destroyed while the scope is open is left alone.
class BusyScope {
public:
    explicit BusyScope(BaseViewModel& viewModel);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    QPointer<BaseViewModel> viewModel_;
};

}  // namespace brevinkart
