#pragma once

#include <QNetworkInformation>

#include "toolkit/device/IConnectivity.h"

namespace toolkit {

// Connectivity from the system's network information backend. Without a
// backend (or before it knows) the device counts as connected: refusing
// every request on a machine that simply cannot tell would be worse than a
// request that fails and is reported.
class NetworkConnectivity : public IConnectivity {
    Q_OBJECT

public:
    explicit NetworkConnectivity(QObject* parent = nullptr);

    bool IsConnected() const override { return connected_; }

    // Disconnected is the only reachability that means no connection; a
    // local or site network still counts as a connection.
    static bool IsConnected(QNetworkInformation::Reachability reachability);

    // Takes a new reachability from the backend; raises ConnectivityChanged
    // when the flag changes.
    void OnReachabilityChanged(QNetworkInformation::Reachability reachability);

private:
    bool connected_ = true;
};

}  // namespace toolkit
