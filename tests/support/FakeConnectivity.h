#pragma once

#include "toolkit/device/IConnectivity.h"

namespace testsupport {

// Connectivity a test switches; raises ConnectivityChanged only on a change,
// like the real one.
class FakeConnectivity : public toolkit::IConnectivity {
    Q_OBJECT

public:
    explicit FakeConnectivity(bool connected = true, QObject* parent = nullptr)
        : IConnectivity(parent), connected_(connected) {}

    bool IsConnected() const override { return connected_; }

    void SetConnected(bool connected) {
        if (connected_ == connected) return;
        connected_ = connected;
        Q_EMIT ConnectivityChanged(connected);
    }

private:
    bool connected_;
};

}  // namespace testsupport
