/*
 * Keeps one connected flag in step with Qt's network reachability. The constructor takes a first
 * reading and subscribes to later ones if a backend reports reachability; each later reading is
 * reduced to a bool and compared with the flag.
 */
#include "toolkit/device/NetworkConnectivity.h"

#include <QLoggingCategory>

namespace toolkit {

namespace {
Q_LOGGING_CATEGORY(lcConnectivity, "brevinkart.toolkit.connectivity")
}

NetworkConnectivity::NetworkConnectivity(QObject* parent) : IConnectivity(parent) {
    QNetworkInformation* information = QNetworkInformation::instance();
    // Loading is tried only while there is no instance yet; a backend loaded earlier is used as it
    // is.
    if (!information && QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        information = QNetworkInformation::instance();
    if (!information || !information->supports(QNetworkInformation::Feature::Reachability)) {
        qCInfo(lcConnectivity) << "no network information backend; counting the device as connected";
        return;
    }
    connected_ = IsConnected(information->reachability());
    connect(information, &QNetworkInformation::reachabilityChanged, this, &NetworkConnectivity::OnReachabilityChanged);
}

bool NetworkConnectivity::IsConnected(QNetworkInformation::Reachability reachability) {
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

void NetworkConnectivity::OnReachabilityChanged(QNetworkInformation::Reachability reachability) {
    const bool connected = IsConnected(reachability);
    // A change from Local to Online, say, leaves the flag true and raises nothing.
    if (connected == connected_) return;
    connected_ = connected;
    Q_EMIT ConnectivityChanged(connected);
}

}  // namespace toolkit
