/*
 * Checks that the static connectivity flag of App follows the source handed to its constructor,
 * and that App::Instance() follows the lifetime of the object.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <thread>

#include "app/shell/App.h"
#include "tests/support/FakeConnectivity.h"

using brevinkart::App;

TEST(AppConnectivity, TheFlagStartsAsTheDeviceIsAndFollowsItsEvents) {
    auto connectivity = std::make_shared<testsupport::FakeConnectivity>(false);
    {
        App app(connectivity);
        EXPECT_EQ(App::Instance(), &app);
        EXPECT_FALSE(App::IsConnected());

        connectivity->SetConnected(true);
        EXPECT_TRUE(App::IsConnected());
        App::OnConnectivityChanged(true);  // the same flag again changes nothing
        EXPECT_TRUE(App::IsConnected());

        // The platform may report from another thread.
        std::thread([&] { connectivity->SetConnected(false); }).join();
        // join() has returned, so the report is complete, and no event loop runs here: the flag
        // must change within the reporting call.
        EXPECT_FALSE(App::IsConnected());
    }
    EXPECT_EQ(App::Instance(), nullptr) << "a destroyed application stays reachable";

    auto online = std::make_shared<testsupport::FakeConnectivity>(true);
    App second(online);
    EXPECT_TRUE(App::IsConnected());
    // The refused construction must not replace or clear the instance already registered.
    EXPECT_THROW(App(nullptr), std::invalid_argument);
    EXPECT_EQ(App::Instance(), &second);
}
