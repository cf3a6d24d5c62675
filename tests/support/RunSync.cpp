/*
 * Pumps the calling thread's Qt events by hand so that asynchronous work advances while a test
 * blocks.
 */
#include "tests/support/RunSync.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace testsupport {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeout.count()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents leaves deferred deletions pending when no event loop runs, so deleteLater
        // needs this extra step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

void SpinEventLoop(std::chrono::milliseconds duration) {
    QElapsedTimer timer;
    timer.start();
    // Tested at the end, so even a duration of 0 gives one pass.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (timer.elapsed() < duration.count());
}

}  // namespace testsupport
