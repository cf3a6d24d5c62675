#pragma once

#include <functional>

namespace toolkit {

class Device {
public:
    Device() = delete;

    // Queues `action` to run on the UI thread's event loop, after the current
    // event, also when called from the UI thread. An exception it throws goes
    // to the unhandled-error handler. Throws std::logic_error when there is no
    // application object to run it.
    static void BeginInvokeOnMainThread(std::function<void()> action);
};

}  // namespace toolkit
