#pragma once

#include <QObject>
#include <atomic>
#include <memory>

#include "toolkit/device/IConnectivity.h"

namespace brevinkart {

// The application object. This part holds what the rest of the app reads before anything else
// matters: the process-wide connectivity flag that guarded view-model actions test, and the one
// instance through which other parts replace the main page.
class App : public QObject {
    Q_OBJECT

public:
    // Becomes Instance, copies the connectivity service's current flag into IsConnected and
    // follows its change event from then on. A null service is refused with
    // std::invalid_argument.
    explicit App(std::shared_ptr<toolkit::IConnectivity> connectivity, QObject* parent = nullptr);
    // Clears Instance when it is this object, so nobody reaches a destroyed application.
    ~App() override;

    // Whether the device has a network connection; false until an App was built. Written on the
    // thread that reports connectivity changes and read on the UI thread, so it is atomic.
    static bool IsConnected();
    static void SetIsConnected(bool value);

    // The one application object, or null before it is built (and after it is destroyed).
    static App* Instance();
    static void SetInstance(App* value);

    // Handler of the connectivity service's change event: stores the new flag, nothing else.
    static void OnConnectivityChanged(bool isConnected);

private:
    std::shared_ptr<toolkit::IConnectivity> connectivity_;

    static std::atomic<bool> isConnected_;
    static std::atomic<App*> instance_;
};

}  // namespace brevinkart
