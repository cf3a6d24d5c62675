/*
 * Shows, hides and calls methods on QObjects by name through Qt's property and meta-object system,
 * so callers need no knowledge of the concrete type. Failures come back as a bool from the plain
 * call and as an exception held in the task from the coroutine ones.
 */
#include "app/shell/PlatformCalls.h"

#include <QMetaObject>
#include <QVariant>
#include <stdexcept>
#include <string>

#include "toolkit/NotImplementedError.h"

namespace brevinkart {

namespace {

void SetVisible(QObject* target, bool visible) {
    if (target) target->setProperty("visible", QVariant(visible));
}

}  // namespace

void PlatformCalls::Show(QObject* target) { SetVisible(target, true); }

void PlatformCalls::Hide(QObject* target) { SetVisible(target, false); }

bool PlatformCalls::Invoke(QObject* target, const char* method) {
    return target && QMetaObject::invokeMethod(target, method, Qt::AutoConnection);
}

QCoro::Task<void> PlatformCalls::RunAsync(QObject* target, const char* method) {
    // A direct call runs on the calling thread whatever thread the target lives on, and has
    // returned before the task completes.
    if (!target || !QMetaObject::invokeMethod(target, method, Qt::DirectConnection)) {
        throw std::invalid_argument(std::string("No method to run: ") + (method ? method : "(null)"));
    }
    co_return;
}

QCoro::Task<void> PlatformCalls::NotSupportedAsync() {
    throw toolkit::NotImplementedError("This platform call");
    // Unreachable, but it makes this a coroutine: the error is then kept in the task and thrown on
    // co_await, not at the call.
    co_return;
}

}  // namespace brevinkart
