#pragma once

#include <QObject>

namespace toolkit {

// Whether the device has a network connection, and when that changes.
class IConnectivity : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~IConnectivity() override = default;

    virtual bool IsConnected() const = 0;

Q_SIGNALS:
    // Raised only when the flag changes, with its new value.
    void ConnectivityChanged(bool isConnected);
};

}  // namespace toolkit
