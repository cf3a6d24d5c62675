/*
 * Checks device helpers against fixed inputs: how a permission code is classified, what the camera
 * service answers, how reachability becomes a connected flag, and how a size picks phone or
 * tablet. The camera's presence comes in as a callback and reachability changes are made by
 * calling the handler directly, so neither has to be arranged on the machine. Asynchronous answers
 * go through RunSync and are then compared as plain values. The tests share no state.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "tests/support/RunSync.h"
#include "toolkit/device/CameraPermissionService.h"
#include "toolkit/device/DeviceIdiom.h"
#include "toolkit/device/NetworkConnectivity.h"
#include "toolkit/device/Permission.h"

namespace {

using toolkit::Permission;
using toolkit::PermissionOutcome;
using toolkit::PermissionStatus;
using Reachability = QNetworkInformation::Reachability;

TEST(PermissionStatus, TwoIsGrantedFourIsUnknownEverythingElseIsRefused) {
    // Codes are cast from raw integers so that values such as -1 and 99 can be tried; they must
    // land on Refused, not on Unknown.
    const std::pair<int, PermissionOutcome> cases[] = {
        {0, PermissionOutcome::Refused},  {1, PermissionOutcome::Refused},  {2, PermissionOutcome::Granted},
        {3, PermissionOutcome::Refused},  {4, PermissionOutcome::Unknown},  {5, PermissionOutcome::Refused},
        {-1, PermissionOutcome::Refused}, {99, PermissionOutcome::Refused},
    };
    for (const auto& [code, outcome] : cases)
        EXPECT_EQ(toolkit::ClassifyPermissionStatus(static_cast<PermissionStatus>(code)), outcome) << code;
}

TEST(CameraPermissionService, GrantsTheCameraOnlyWhenTheMachineHasOne) {
    for (const bool hasCamera : {true, false}) {
        toolkit::CameraPermissionService service([hasCamera] { return hasCamera; });
        const auto expected = hasCamera ? PermissionStatus::Granted : PermissionStatus::Denied;
        EXPECT_EQ(testsupport::RunSync(service.CheckPermissionStatusAsync(Permission::Camera)), expected);

        // A permission other than the camera is answered Unknown whether or not there is a camera,
        // and it still gets its own entry in the result.
        const auto other = static_cast<Permission>(7);
        const auto answers = testsupport::RunSync(service.RequestPermissionsAsync({Permission::Camera, other}));
        EXPECT_EQ(answers.size(), 2);
        EXPECT_EQ(answers.value(Permission::Camera), expected);
        EXPECT_EQ(answers.value(other), PermissionStatus::Unknown);
    }
}

TEST(NetworkConnectivity, OnlyDisconnectedMeansOfflineAndOnlyChangesAreRaised) {
    const std::pair<Reachability, bool> mapping[] = {
        {Reachability::Unknown, true}, {Reachability::Disconnected, false}, {Reachability::Local, true},
        {Reachability::Site, true},    {Reachability::Online, true},
    };
    for (const auto& [reachability, connected] : mapping)
        EXPECT_EQ(toolkit::NetworkConnectivity::IsConnected(reachability), connected) << int(reachability);

    toolkit::NetworkConnectivity connectivity;
    // Reaches a known connected state before the spy is attached, so this call is not counted.
    connectivity.OnReachabilityChanged(Reachability::Online);
    QSignalSpy changes(&connectivity, &toolkit::IConnectivity::ConnectivityChanged);
    // The repeated Disconnected must stay silent: the four calls after the spy give two signals,
    // false and then true.
    connectivity.OnReachabilityChanged(Reachability::Disconnected);
    connectivity.OnReachabilityChanged(Reachability::Disconnected);
    EXPECT_FALSE(connectivity.IsConnected());
    connectivity.OnReachabilityChanged(Reachability::Local);
    connectivity.OnReachabilityChanged(Reachability::Online);  // still connected: nothing raised
    ASSERT_EQ(changes.count(), 2);
    EXPECT_FALSE(changes.at(0).at(0).toBool());
    EXPECT_TRUE(changes.at(1).at(0).toBool());
    EXPECT_TRUE(connectivity.IsConnected());
}

TEST(DeviceIdiom, TabletFromTheWindowsShorterSide) {
    // The boundary is 600 on the shorter side: 599x1000 is a phone, 600x1000 a tablet, and 667x375
    // a phone because 375 decides.
    const std::pair<QSizeF, toolkit::DeviceIdiom> cases[] = {
        {{375, 667}, toolkit::DeviceIdiom::Phone},   {{667, 375}, toolkit::DeviceIdiom::Phone},
        {{430, 932}, toolkit::DeviceIdiom::Phone},   {{599, 1000}, toolkit::DeviceIdiom::Phone},
        {{600, 1000}, toolkit::DeviceIdiom::Tablet}, {{1024, 768}, toolkit::DeviceIdiom::Tablet},
        {{0, 0}, toolkit::DeviceIdiom::Phone},
    };
    for (const auto& [size, idiom] : cases)
        EXPECT_EQ(toolkit::IdiomForSize(size), idiom) << size.width() << "x" << size.height();
}

}  // namespace
