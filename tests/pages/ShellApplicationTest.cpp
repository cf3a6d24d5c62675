/*
 * Checks the application object's start, sleep, resume and message handling with scripted services
 * in place of real ones. Each test sets what the fakes answer, calls the application, and then
 * reads what reached the alerts, the analytics records, the map or the main page. Sleep, resume
 * and messages do their work through the event loop, so Settle has to run before their effects are
 * checked. The fakes keep their records for the length of a test, so tests that loop over cases
 * clear them or compare with an earlier count.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <optional>
#include <thread>

#include "app/shell/AppConstants.h"
#include "app/shell/ScanService.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/ShellApplication.h"
#include "app/shell/ui/UserLocationMap.h"
#include "core/entities/FlagValue.h"
#include "core/entities/StartupStatus.h"
#include "core/services/LocationService.h"
#include "core/services/SettingsStore.h"
#include "core/services/SingleRequestServices.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FakeConnectivity.h"
#include "tests/support/FakeGeolocator.h"
#include "tests/support/FakeScanService.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/RunSync.h"
#include "tests/support/TestAlertPresenter.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/messaging/MessagingCenter.h"
#include "toolkit/ui/ContentPage.h"

namespace {

using brevinkart::ShellApplication;
using testsupport::RunSync;

// Answers the version check with `Status`, or fails with `Failure`.
class ScriptedStartupStatus : public brevinkart::IStartupStatusService {
public:
    std::shared_ptr<brevinkart::StartupStatus> Status;
    // When set, it wins over `Status`.
    std::exception_ptr Failure;
    QList<brevinkart::StartupRequest> Requests;

    // As this is a coroutine, the rethrown exception is kept in the task and reaches the caller
    // when it awaits the result. The request is recorded first, so failed checks are counted too.
    QCoro::Task<std::shared_ptr<brevinkart::StartupStatus>> GetStartupStatusAsync(
        brevinkart::StartupRequest request) override {
        Requests.append(request);
        if (Failure) std::rethrow_exception(Failure);
        co_return std::shared_ptr<brevinkart::StartupStatus>(Status);
    }
};

// A store map that records what it was told.
class RecordingMap : public brevinkart::UserLocationMap {
public:
    // Registers itself as the current map, so constructing one is enough for the application to
    // find it; tests never pass it along.
    RecordingMap() { BecomeCurrent(); }
    QStringList Calls;
    void ShowUserLocation() override { Calls.append(QStringLiteral("show")); }
    void HideUserLocation() override { Calls.append(QStringLiteral("hide")); }
};

std::shared_ptr<brevinkart::StartupStatus> Status(bool updateRequired, bool showAlert) {
    auto status = std::make_shared<brevinkart::StartupStatus>();
    status->UpdateRequired = updateRequired;
    status->ShowAlert = showAlert;
    return status;
}

// Puts the application on fakes and gives it a plain main page titled "first", so a test can tell
// by the title whether that page was replaced.
class ShellApplicationTest : public testsupport::EnglishTexts {
protected:
    ShellApplicationTest() {
        services.Register<brevinkart::IStartupStatusService>(startup);
        services.Register<brevinkart::SettingsStore>(settings);
        services.Register<toolkit::IGeolocator>(geolocator);
        services.Register<brevinkart::ScanService>(scan);
        auto* first = new toolkit::ui::ContentPage();
        first->SetTitle(QStringLiteral("first"));
        application.SetMainPage(first);
    }

    // Runs several rounds because handling one event may post another that a single round could
    // miss. It does not wait for timers or for other threads to finish.
    void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    testsupport::ViewModelServices services;
    testsupport::TestAlertPresenter alerts;
    std::shared_ptr<ScriptedStartupStatus> startup = std::make_shared<ScriptedStartupStatus>();
    std::shared_ptr<testsupport::MemorySettingsStore> settings = std::make_shared<testsupport::MemorySettingsStore>();
    std::shared_ptr<testsupport::FakeGeolocator> geolocator = std::make_shared<testsupport::FakeGeolocator>();
    std::shared_ptr<testsupport::FakeScanService> scan = std::make_shared<testsupport::FakeScanService>();
    // Declared last, so it is destroyed first, while the services and alerts it works with still
    // exist.
    ShellApplication application{std::make_shared<testsupport::FakeConnectivity>(true)};
};

// Covers the check's outcomes in one table: its return value, the main page left standing, and the
// alerts and errors added. A required update replaces the page and suppresses the alert even when
// both flags are set. A missing status or a failed request still returns true, so neither blocks
// the customer, but only the failed request is recorded as an error.
TEST_F(ShellApplicationTest, TheVersionReplyDecidesWhatTheCustomerSees) {
    struct Case {
        const char* name;
        std::shared_ptr<brevinkart::StartupStatus> status;
        bool fails;
        bool result;
        QString mainPage;
        int alerts;
        int errors;
    };
    const Case cases[] = {
        {"update required, alert too", Status(true, true), false, false, "UpdateRequiredPage", 0, 0},
        {"update required", Status(true, false), false, false, "UpdateRequiredPage", 0, 0},
        {"newer version", Status(false, true), false, false, "first", 1, 0},
        {"all well", Status(false, false), false, true, "first", 0, 0},
        {"service answered with an error status", nullptr, false, true, "first", 0, 0},
        {"request failed", nullptr, true, true, "first", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each case, since an earlier one may have left UpdateRequiredPage in
        // place.
        auto* first = new toolkit::ui::ContentPage();
        first->SetTitle(QStringLiteral("first"));
        application.SetMainPage(first);
        // Alerts and errors pile up over the loop, so each case is judged by the difference. After
        // "newer version" has shown its alert, "all well" starts from 1 and must still be at 1, a
        // difference of 0.
        const auto alertsBefore = alerts.Requests().size();
        const auto errorsBefore = services.Analytics->Errors.size();
        startup->Status = c.status;
        startup->Failure = c.fails ? std::make_exception_ptr(std::runtime_error("offline")) : nullptr;
        alerts.QueueAnswer({});
        const bool result = RunSync(application.CheckVersionAsync());
        EXPECT_EQ(result, c.result);
        // Fatal, because the next line dereferences the page.
        ASSERT_NE(application.MainPage(), nullptr);
        EXPECT_EQ(application.MainPage()->Title(), c.mainPage);
        EXPECT_EQ(static_cast<int>(alerts.Requests().size() - alertsBefore), c.alerts);
        if (c.alerts) {
            EXPECT_EQ(alerts.Requests().back().Title, brevinkart::StringResources::VersionAlertTitle());
        }
        EXPECT_EQ(static_cast<int>(services.Analytics->Errors.size() - errorsBefore), c.errors);
    }
    ASSERT_FALSE(startup->Requests.isEmpty());
    EXPECT_EQ(startup->Requests.last().Version, QCoreApplication::applicationVersion());
}

// A successful fix is stored as the customer's position. A missing one leaves the stored position
// alone, throws nothing and, unlike a failed version check, records no error.
TEST_F(ShellApplicationTest, ThePositionUpdateStoresAFixAndDropsAFailure) {
    geolocator->Position = toolkit::DevicePosition{59.33, 18.06, 10.0, {}};
    RunSync(application.UpdateLocation());
    EXPECT_DOUBLE_EQ(services.Location->Position().Latitude, 59.33);
    ASSERT_EQ(geolocator->Requests.size(), 1);
    // The request asks for 100 metres accuracy and gives up after 30000 ms, which is 30 seconds.
    EXPECT_EQ(geolocator->Requests.first().DesiredAccuracyMeters, 100);
    EXPECT_EQ(geolocator->Requests.first().Timeout, std::chrono::milliseconds(30000));

    geolocator->Position.reset();
    EXPECT_NO_THROW(RunSync(application.UpdateLocation()));
    EXPECT_DOUBLE_EQ(services.Location->Position().Latitude, 59.33) << "a failed fix replaced the last position";
    EXPECT_TRUE(services.Analytics->Errors.isEmpty());
}

// Sleep hides the map whatever the setting says; resume consults it. With nothing stored the map
// comes back as if the setting were on, while a stored false makes resume hide it a second time,
// hence "hide", "hide".
TEST_F(ShellApplicationTest, SleepAndResumeSwitchTheMapAsTheSettingSays) {
    struct Case {
        const char* name;
        std::optional<bool> stored;
        QStringList calls;  // sleep, then resume
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, {"hide", "show"}},
        {"stored off", false, {"hide", "hide"}},
        {"stored on", true, {"hide", "show"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's value, so that "nothing stored" really means an absent key.
        settings->Values.clear();
        if (c.stored) settings->SetValue(brevinkart::SettingsKeys::ShowUserLocationKey, brevinkart::FlagValue(*c.stored));
        // Each case has its own map, which starts with no calls and becomes the current one.
        RecordingMap map;
        // Emptied so that entries 0 and 1 below belong to this case's sleep and resume.
        services.Analytics->Pages.clear();
        application.SendSleep();
        // Lets the sleep work finish before resume begins; otherwise the order of calls and page
        // entries would not be certain.
        Settle();
        application.SendResume();
        Settle();
        EXPECT_EQ(map.Calls, c.calls);
        ASSERT_GE(services.Analytics->Pages.size(), 2);
        EXPECT_EQ(services.Analytics->Pages[0].Name, ShellApplication::SleepPageName);
        EXPECT_EQ(services.Analytics->Pages[1].Name, ShellApplication::ResumePageName);
    }
    // Resume runs the start work again.
    EXPECT_EQ(startup->Requests.size(), 3);
}

// With page tracking failing, sleep and resume each record one error, which makes the 2. The open
// scan is there to show that resume stops at the failure and does not go on to handle it.
TEST_F(ShellApplicationTest, LifeCycleFailuresAreReportedNotFatal) {
    services.Analytics->PageFailure = std::make_exception_ptr(std::runtime_error("tracker down"));
    scan->ScanOpen = true;
    application.SendSleep();
    Settle();
    application.SendResume();
    Settle();
    EXPECT_EQ(services.Analytics->Errors.size(), 2);
    EXPECT_EQ(scan->Journal->count(QStringLiteral("HandleOpenScanAsync")), 0)
        << "a resume that failed early went on as if nothing happened";
}

// The counterpart to the failing case: tracking works, so resume gets as far as the open scan and
// handles it once. No map exists here, and both steps must cope with that.
TEST_F(ShellApplicationTest, WithoutAMapSleepAndResumeOnlyReport) {
    scan->ScanOpen = true;
    application.SendSleep();
    Settle();
    application.SendResume();
    Settle();
    EXPECT_EQ(services.Analytics->Pages.size(), 2);
    EXPECT_EQ(scan->Journal->count(QStringLiteral("HandleOpenScanAsync")), 1);
}

}  // namespace

namespace {

TEST_F(ShellApplicationTest, AMessageFromAnotherThreadShowsItsAlertOnTheUiThread) {
    alerts.QueueAnswer({});
    // Joined at once, so the send has returned before anything is checked. No events have been
    // processed by then, and the alert can appear only when Settle delivers the work queued for
    // this thread.
    std::thread([] {
        toolkit::MessagingCenter::Send(nullptr, brevinkart::AppConstants::ConstantText20);
    }).join();
    EXPECT_TRUE(alerts.Requests().empty()) << "the alert did not wait for the UI thread";
    Settle();
    ASSERT_EQ(alerts.Requests().size(), 1U);
    EXPECT_EQ(alerts.Requests().front().Title, brevinkart::StringResources::MessageAlertTitle());
}

}  // namespace
