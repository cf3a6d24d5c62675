/*
 * Keeps the connectivity flag and the application pointer in two static atomics, which can be read
 * from different threads without a lock. Constructing an App publishes the object, copies the
 * service's current state and then follows its changes; destroying it withdraws the pointer.
 */
#include "app/shell/App.h"

#include <stdexcept>

namespace brevinkart {

std::atomic<bool> App::isConnected_{false};
std::atomic<App*> App::instance_{nullptr};

App::App(std::shared_ptr<toolkit::IConnectivity> connectivity, QObject* parent)
    : QObject(parent), connectivity_(std::move(connectivity)) {
    if (!connectivity_) throw std::invalid_argument("App needs a connectivity service");
    SetInstance(this);
    SetIsConnected(connectivity_->IsConnected());
    // Direct: the flag is atomic, so it can be stored on whichever thread reports the change.
    connect(connectivity_.get(), &toolkit::IConnectivity::ConnectivityChanged, this, &App::OnConnectivityChanged,
            Qt::DirectConnection);
}

App::~App() {
    App* self = this;
    // Clears the pointer only if it still names this object, so a later instance stays registered.
    // A failed exchange overwrites its first argument, hence the local copy.
    instance_.compare_exchange_strong(self, nullptr);
}

bool App::IsConnected() { return isConnected_.load(); }

void App::SetIsConnected(bool value) { isConnected_.store(value); }

App* App::Instance() { return instance_.load(); }

void App::SetInstance(App* value) { instance_.store(value); }

void App::OnConnectivityChanged(bool isConnected) { SetIsConnected(isConnected); }

}  // namespace brevinkart
