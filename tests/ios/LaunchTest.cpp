#include <gtest/gtest.h>

#include "app/pages/StartPage.h"
#include "app/shell/StringResources.h"
#include "core/services/ServiceResolver.h"
#include "tests/ios/LaunchedApp.h"
#include "tests/support/SampleServiceProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using launchtest::LaunchedApp;

// The first start on a new device: the region choice over the start page; once a region is
// chosen, the start page with the nearest store. The app launches once per process: ctest runs each
// suite in a process of its own.
TEST(Launch, TheFirstStartAsksForTheRegionThenShowsTheNearestStore) {
    if (brevinkart::ServiceResolver::IsSet()) GTEST_SKIP() << "one launch per process; run this test alone";
    testsupport::SampleServiceProcess service;
    testsupport::TempFolder data;
    LaunchedApp app(service.BaseUrl(), data.Path());

    ASSERT_NE(app.Root(), nullptr) << "the main page is not the root page";
    ASSERT_NE(app.CurrentDetailPage(), nullptr);
    EXPECT_TRUE(qobject_cast<brevinkart::StartPage*>(app.CurrentDetailPage()));
    EXPECT_FALSE(app.Find(QStringLiteral("masterArea"))) << "the closed menu is not drawn";
    ASSERT_TRUE(LaunchedApp::WaitFor([&] { return app.Find(QStringLiteral("RegionList")) != nullptr; }))
        << "no region question on the first start";
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(app.Screenshot(QStringLiteral("launch-region-choice"))));

    // The customer in the north chooses Sweden: the app comes back in Swedish, asks no more and shows
    // the nearest store.
    ASSERT_TRUE(app.ChooseRegion(QStringLiteral("Sweden")));
    EXPECT_EQ(brevinkart::StringResources::MenuEntry1Title(), QStringLiteral("Min inköpslista"));
    EXPECT_FALSE(testsupport::QmlHarness::IsBlank(app.Screenshot(QStringLiteral("launch-start-page"))));

    app.Tap(app.Find(QStringLiteral("menuButton")));
    ASSERT_TRUE(LaunchedApp::WaitFor([&] { return app.Root()->IsPresented(); }));
    QTest::qWait(400);
    app.Screenshot(QStringLiteral("launch-menu-open"));
    EXPECT_TRUE(LaunchedApp::Shows(app.Root()->Master(), brevinkart::StringResources::MenuEntry1Title()));
}

}  // namespace
