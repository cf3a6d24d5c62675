/*
 * Posts an action to the application object, whose thread runs it from the event loop, and routes
 * what it throws to ReportUnhandledError.
 */
#include "toolkit/async/Device.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <stdexcept>

#include "toolkit/async/FireAndForget.h"

namespace toolkit {

void Device::BeginInvokeOnMainThread(std::function<void()> action) {
    auto* application = QCoreApplication::instance();
    if (!application) throw std::logic_error("BeginInvokeOnMainThread: there is no application object");
    // Tested after the application, so an empty action still throws without one and otherwise
    // queues nothing.
    if (!action) return;
    QMetaObject::invokeMethod(
        application,
        [action = std::move(action)]() {
            // An exception must not unwind through Qt's event loop.
            try {
                action();
            } catch (...) {
                ReportUnhandledError(std::current_exception());
            }
        },
        Qt::QueuedConnection);
}

}  // namespace toolkit
