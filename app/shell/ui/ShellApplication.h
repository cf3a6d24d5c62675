#pragma once

#include <QCoroTask>
#include <memory>

#include "app/shell/App.h"
#include "toolkit/data/Event.h"
#include "toolkit/ui/Application.h"

namespace toolkit {
class IConnectivity;
}

namespace brevinkart {

class LocalizationService;

// The running application as the shell sees it: the toolkit's application
// (window, main page, sleep and resume) with the app's object (App: the
// connectivity flag and the one instance) and its start-up.
//
// The host makes one, fills the container (ConfigureContainer's caller has
// added the shared registrations and the view models by then) and calls
// ConfigureContainer once: the root page becomes the main page and the start
// work begins. Sleep and resume report to analytics, switch the store map's
// user position and repeat the start work.
//
// UI thread, except ShowWarningToast and the message alert, which may be
// asked for from any thread.
class ShellApplication : public toolkit::ui::Application {
    Q_OBJECT

public:
    explicit ShellApplication(std::shared_ptr<toolkit::IConnectivity> connectivity,
                              QSize windowSize = kPhoneWindowSize, QObject* parent = nullptr);
    ~ShellApplication() override;

    // The newest shell application, or null.
    static ShellApplication* Instance();

    App& AppObject() const { return *app_; }

    // Applies the device's culture, makes a new root page the main page and
    // starts the start work. Once, after the container holds every
    // registration.
    void ConfigureContainer();

    // A freshly made root page becomes the main page; everything shown so far
    // goes.
    void ShowNewRootPage();

    // The start work: the position update and the version check, neither
    // awaited.
    void RunStartWork();
    // One position fix into LocationService; every failure is dropped.
    QCoro::Task<void> UpdateLocation();
    // Asks the web service whether this version may still be used. Answers
    // false when it replaced the main page or showed the version alert, true
    // otherwise (also when the check failed: that is reported and the app
    // goes on).
    QCoro::Task<bool> CheckVersionAsync();
    // Posts a warning toast to the UI thread.
    void ShowWarningToast();

    // Page names reported on sleep and resume.
    static inline const QString SleepPageName = QStringLiteral("App sleep");
    static inline const QString ResumePageName = QStringLiteral("App resume");

protected:
    void OnSleep() override;
    void OnResume() override;

private:
    QCoro::Task<void> OnSleepAsync();
    QCoro::Task<void> OnResumeAsync();
    QCoro::Task<void> ShowMessageAlertAsync();
    // Reports a failure of a life-cycle step; never throws.
    static void Report(std::exception_ptr error, const QString& step);

    std::unique_ptr<App> app_;
    std::shared_ptr<LocalizationService> localization_;
    std::uint64_t apiActivity_ = 0;
};

}  // namespace brevinkart
