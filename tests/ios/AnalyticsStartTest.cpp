#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <QDir>
#include <stdexcept>

#include "app/shell/AnalyticsService.h"
#include "app/shell/LogService.h"
#include "core/services/ServiceResolver.h"
#include "ios/IosContainerSetup.h"
#include "ios/services/IosAnalyticsTracker.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WarningLog.h"

namespace analytics_start_test {

using namespace brevinkart;
using brevinkart::ios::IosContainerSetup;

// The app launches on a database whose analytics queue cannot be written (its state is a view that
// another program left there): analytics is no reason to stop. The launch goes on without crash
// reporting, says so, and both analytics roles take every hit and drop it.
TEST(AnalyticsStart, ATrackerThatCannotStartLeavesTheLaunchGoingWithoutAnalytics) {
    if (ServiceResolver::IsSet()) GTEST_SKIP() << "the process launched the app already; this suite runs alone";
    testsupport::TempFolder folder;
    testsupport::LoopbackHttpServer server;
    IosContainerSetup::Options options;
    options.DatabaseFolder = folder.FilePath(QStringLiteral("data"));
    options.ImageCacheFolder = folder.FilePath(QStringLiteral("images"));
    options.ApiBase = server.BaseUrl();
    ASSERT_TRUE(QDir().mkpath(options.DatabaseFolder));
    {
        SQLite::Database database(IosContainerSetup::DatabasePath(options).toStdString(),
                                  SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        database.exec("CREATE VIEW \"AnalyticsQueueState\" AS SELECT 'dropped' AS \"Name\", 0 AS \"Value\"");
    }

    testsupport::WarningLog log;
    IosContainerSetup::Launched launched;
    ASSERT_NO_THROW(launched = IosContainerSetup::Launch(options));
    ASSERT_TRUE(launched.Application);
    EXPECT_TRUE(log.Text().contains(QStringLiteral("Analytics cannot start"))) << log.Text().toStdString();
    EXPECT_TRUE(log.Text().contains(QStringLiteral("No crash reporting"))) << log.Text().toStdString();

    const auto analytics = launched.Container->Resolve<AnalyticsService>();
    const auto events = launched.Container->Resolve<LogService>();
    EXPECT_EQ(dynamic_cast<brevinkart::ios::IosAnalyticsTracker*>(analytics.get()), nullptr);
    EXPECT_NO_THROW(analytics->ReportError(std::make_exception_ptr(std::runtime_error("a failure"))));
    EXPECT_NO_THROW(testsupport::RunSync(analytics->TrackPage(QStringLiteral("StartPage"), std::nullopt)));
    EXPECT_NO_THROW(
        events->TrackEvent(AnalyticsEventCategory::Card, QStringLiteral("open"), QStringLiteral("menu"), 1));
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace analytics_start_test
