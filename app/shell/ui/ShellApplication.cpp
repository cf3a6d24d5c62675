/*
 * Connects the toolkit's application life cycle to the services in the container.
 * ConfigureContainer prepares the culture, shows the root page and starts the position update and
 * the version check; a resume first puts the map right and then repeats that start work. The
 * asynchronous steps are coroutines started through FireAndForget, so each one deals with its own
 * failures: the life-cycle steps, the version check and the message alert hand them to Report, the
 * position update and the toast drop them. A coroutine that needs the application after a wait
 * checks a QPointer first.
 */
#include "app/shell/ui/ShellApplication.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <chrono>

#include "app/shell/AnalyticsService.h"
#include "app/shell/AppConstants.h"
#include "app/shell/LocalizationService.h"
#include "app/shell/ScanService.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/RootPage.h"
#include "app/shell/ui/UserLocationMap.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/entities/FlagValue.h"
#include "core/entities/StartupStatus.h"
#include "core/services/ApiClient.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"
#include "core/services/SingleRequestServices.h"
#include "toolkit/RunningPlatform.h"
#include "toolkit/async/Device.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/device/IGeolocator.h"
#include "toolkit/device/IToastNotifier.h"
#include "toolkit/messaging/MessagingCenter.h"
#include "toolkit/ui/Page.h"

namespace brevinkart {

namespace {
Q_LOGGING_CATEGORY(lcApp, "brevinkart.shell.application")

QPointer<ShellApplication> instance;

// What the position update asks of the device.
constexpr double kDesiredAccuracyMeters = 100;
// 30000 ms is half a minute; a position request that runs out ends in UpdateLocation's catch.
constexpr std::chrono::milliseconds kPositionTimeout{30000};
constexpr double kWarningToastSeconds = 3.0;
}  // namespace

ShellApplication::ShellApplication(std::shared_ptr<toolkit::IConnectivity> connectivity, QSize windowSize,
                                   QObject* parent)
    : Application(windowSize, parent), app_(std::make_unique<App>(std::move(connectivity))) {
    // A second application takes the place of the first. The QPointer turns null by itself when
    // the application it points to is destroyed, so the destructor does not reset it.
    instance = this;
    toolkit::MessagingCenter::Subscribe(this, AppConstants::ConstantText20, [this](QObject*) {
        // May arrive on any thread; the alert is shown on the UI thread.
        QPointer<ShellApplication> self(this);
        // The queued function can run after the application has been destroyed, so it holds the
        // QPointer rather than this and tests it on the UI thread, just before use.
        toolkit::Device::BeginInvokeOnMainThread([self] {
            if (self) toolkit::FireAndForget(self->ShowMessageAlertAsync());
        });
    });
}

ShellApplication::~ShellApplication() {
    toolkit::MessagingCenter::Unsubscribe(this, AppConstants::ConstantText20);
    // The type argument repeats the one given to Subscribe in ConfigureContainer.
    toolkit::MessagingCenter::Unsubscribe<QObject*>(this, AppConstants::AppObjectMessage);
    toolkit::MessagingCenter::Unsubscribe<bool>(this, AppConstants::AppFlagMessage);
    // 0 is the field's initial value and means that ConfigureContainer has not subscribed. The
    // event is reached through a static function and does not belong to this object, so the
    // handler has to be taken off here.
    if (apiActivity_ != 0) ApiClient::ApiActivityChanged().Unsubscribe(apiActivity_);
}

ShellApplication* ShellApplication::Instance() { return instance.data(); }

void ShellApplication::ConfigureContainer() {
    localization_ = ServiceResolver::Resolve<LocalizationService>();
    // Comes before the root page is made, so that texts read while pages are built are already in
    // the device's language.
    localization_->ApplyDeviceCulture();
    // A region chosen on an earlier start answers the start page's region question for good.
    if (ServiceResolver::Resolve<SettingsStore>()->Exists(SettingsKeys::LanguageKey))
        ServiceResolver::Resolve<LocationService>()->SetRegionFlag(false);
    ShowNewRootPage();
    // While a handler is attached the client keeps its activity flag current;
    // the app itself needs nothing more from it.
    apiActivity_ = ApiClient::ApiActivityChanged().Subscribe([](ApiClient*, const ApiActivityEventArgs&) {});
    // Must follow ShowNewRootPage. The version check may replace the main page, and a root page
    // set after it would cover the update page. QCoro tasks start at once, so an answer that is
    // ready immediately can act within this call.
    RunStartWork();
    toolkit::MessagingCenter::Subscribe<QObject*>(this, AppConstants::AppObjectMessage,
                                                  [](QObject*, QObject* const&) {});
    toolkit::MessagingCenter::Subscribe<bool>(this, AppConstants::AppFlagMessage, [](QObject*, const bool&) {});
}

void ShellApplication::ShowNewRootPage() {
    const std::shared_ptr<RootPage> root = ServiceResolver::Resolve<RootPage>();
    SetMainPage(root.get());
}

void ShellApplication::RunStartWork() {
    // The position feeds the nearest store; the version check must run for
    // a required update to be enforced. Neither waits for the other.
    toolkit::FireAndForget(UpdateLocation());
    // The result is dropped, because the check itself replaces the page or shows the alert. As
    // this also runs on every resume, an update that became required while the app slept is
    // enforced on return.
    toolkit::FireAndForget(CheckVersionAsync());
}

QCoro::Task<void> ShellApplication::UpdateLocation() {
    try {
        // Both look-ups are inside the try, so a failing one is dropped just like a missing
        // position. After the wait only locals are used, so the application may go meanwhile.
        auto location = ServiceResolver::Resolve<LocationService>();
        auto geolocator = ServiceResolver::Resolve<toolkit::IGeolocator>();
        const toolkit::DevicePosition position =
            co_await geolocator->GetPositionAsync(kDesiredAccuracyMeters, kPositionTimeout);
        GeoCoordinate coordinate;
        coordinate.Latitude = position.Latitude;
        coordinate.Longitude = position.Longitude;
        location->SetPosition(coordinate);
    } catch (...) {
        // No position (time-out, no permission, no source): the last one stays.
    }
}

// An answer with both UpdateRequired and ShowAlert set leads to the update page alone, with no
// alert, and gives false. No status, or neither flag set, gives true.
QCoro::Task<bool> ShellApplication::CheckVersionAsync() {
    QPointer<ShellApplication> self(this);
    std::exception_ptr failure;
    bool goOn = true;
    try {
        auto startup = ServiceResolver::Resolve<IStartupStatusService>();
        StartupRequest request;
        request.Platform = toolkit::RunningPlatform();
        request.Version = QCoreApplication::applicationVersion();
        const std::shared_ptr<StartupStatus> status = co_await startup->GetStartupStatusAsync(request);
        // The answer may arrive after the application has gone; SetMainPage and MainPage below
        // need it alive.
        if (!self) co_return true;
        if (status && status->UpdateRequired) {
            // For as long as the app runs: no menu, no navigation.
            SetMainPage(ServiceResolver::Resolve<IPageFactory>()->CreateUpdateRequiredPage().Page);
            // Set only once the page is in place. If making the page throws, goOn stays true and
            // the failure is reported.
            goOn = false;
        } else if (status && status->ShowAlert) {
            if (auto* page = MainPage()) {
                co_await page->DisplayAlert(StringResources::VersionAlertTitle(),
                                            StringResources::AppUpdateAvailableText(),
                                            StringResources::OkButtonText());
            }
            // Reached after the alert has been closed, or at once when there is no main page to
            // show it on. An alert that throws skips this line and leaves the result true.
            goOn = false;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Report is static and the rest is local, so nothing of the application is touched here, even
    // if it went while the alert was open.
    if (failure) Report(failure, QStringLiteral("version check"));
    co_return goOn;
}

void ShellApplication::ShowWarningToast() {
    // The posted function captures nothing and looks up its service on the UI thread, so the
    // caller's thread does not matter and the application may go before it runs.
    toolkit::Device::BeginInvokeOnMainThread([] {
        // This closure dies as soon as the posted function returns, while its coroutine may still
        // be waiting for the toast. It must therefore capture nothing: a capture would be read
        // from a destroyed closure after the first wait.
        auto show = []() -> QCoro::Task<void> {
            try {
                auto toasts = ServiceResolver::Resolve<toolkit::IToastNotifier>();
                co_await toasts->Notify(toolkit::ToastKind::Warning, StringResources::WarningToastTitle(),
                                        StringResources::WarningToastText(), kWarningToastSeconds, {}, true);
            } catch (...) {
                // A toast that cannot be shown is no reason to bother anyone.
            }
        };
        toolkit::FireAndForget(show());
    });
}

void ShellApplication::OnSleep() { toolkit::FireAndForget(OnSleepAsync()); }

void ShellApplication::OnResume() { toolkit::FireAndForget(OnResumeAsync()); }

QCoro::Task<void> ShellApplication::OnSleepAsync() {
    try {
        auto analytics = ServiceResolver::Resolve<AnalyticsService>();
        co_await analytics->TrackPage(SleepPageName, std::nullopt);
        // Looked up after the wait, since another map may have become current, or the last one
        // gone, while the page was being tracked.
        if (auto* map = UserLocationMap::Current()) map->HideUserLocation();
    } catch (...) {
        Report(std::current_exception(), QStringLiteral("sleep"));
    }
}

QCoro::Task<void> ShellApplication::OnResumeAsync() {
    QPointer<ShellApplication> self(this);
    try {
        auto analytics = ServiceResolver::Resolve<AnalyticsService>();
        co_await analytics->TrackPage(ResumePageName, std::nullopt);
        if (UserLocationMap::Current()) {
            auto settings = ServiceResolver::Resolve<SettingsStore>();
            // Existence is asked separately so that a customer who never chose sees the position:
            // no stored key leaves show true, a stored false hides it and a stored true shows it.
            const bool stored = co_await settings->ExistsAsync(SettingsKeys::ShowUserLocationKey);
            bool show = true;
            if (stored) {
                const FlagValue off(false);
                const FlagValue flag = co_await settings->GetValueAsync(SettingsKeys::ShowUserLocationKey, off);
                show = flag.Value;
            }
            // The map may have gone while the setting was read.
            if (auto* map = UserLocationMap::Current()) {
                if (show) {
                    map->ShowUserLocation();
                } else {
                    map->HideUserLocation();
                }
            }
        }
        // Up to here only locals and static look-ups were used; RunStartWork is the first call
        // that needs the application itself.
        if (!self) co_return;
        RunStartWork();
        auto scan = ServiceResolver::Resolve<ScanService>();
        // The start work is not awaited, so an open scan is handled while the version check may
        // still be running.
        if (scan->IsScanOpen()) co_await scan->HandleOpenScanAsync();
    } catch (...) {
        Report(std::current_exception(), QStringLiteral("resume"));
    }
}

QCoro::Task<void> ShellApplication::ShowMessageAlertAsync() {
    try {
        // The main page is read when the alert is due, not when the message came; without one the
        // alert is left out.
        if (auto* page = MainPage()) {
            co_await page->DisplayAlert(StringResources::MessageAlertTitle(), StringResources::MessageAlertText(),
                                        StringResources::OkButtonText());
        }
    } catch (...) {
        Report(std::current_exception(), QStringLiteral("message alert"));
    }
}

void ShellApplication::Report(std::exception_ptr error, const QString& step) {
    try {
        // Rethrowing is how the exception's type and text are reached. The pointer must not be
        // null, so callers pass the exception being handled or one they have tested.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCWarning(lcApp) << step << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcApp) << step << "failed";
    }
    // The log line is already written at this point, so it remains even when analytics is not
    // available or throws.
    try {
        if (auto analytics = ServiceResolver::TryResolve<AnalyticsService>()) analytics->ReportError(error, step);
    } catch (...) {
        // Reporting must never end the app.
    }
}

}  // namespace brevinkart
