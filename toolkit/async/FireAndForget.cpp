/*
 * Runs detached tasks and brings their failures to one shared handler. FireAndForget wraps the
 * task in Guard, which passes whatever it catches to ReportUnhandledError; that calls the
 * installed handler or, without one, logs the text from DescribeError.
 */
#include "toolkit/async/FireAndForget.h"

#include <QLoggingCategory>
#include <mutex>
#include <stdexcept>

namespace toolkit {

namespace {

Q_LOGGING_CATEGORY(lcAsync, "brevinkart.toolkit.async")

std::mutex handlerMutex;
// Takes no lock itself: callers hold handlerMutex while they use the reference.
UnhandledErrorHandler& InstalledHandler() {
    static UnhandledErrorHandler handler;
    return handler;
}

QCoro::Task<void> Guard(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        ReportUnhandledError(std::current_exception());
    }
}

}  // namespace

void FireAndForget(QCoro::Task<void> task) {
    // The guard starts at once and owns the task; dropping the guard's own task
    // object leaves the coroutine running to its end.
    Guard(std::move(task));
}

void SetUnhandledErrorHandler(UnhandledErrorHandler handler) {
    std::lock_guard lock(handlerMutex);
    InstalledHandler() = std::move(handler);
}

void ReportUnhandledError(std::exception_ptr error) {
    if (!error) return;
    UnhandledErrorHandler handler;
    {
        // Copied under the lock and called after its release, so a handler may itself call
        // SetUnhandledErrorHandler without deadlocking on the mutex.
        std::lock_guard lock(handlerMutex);
        handler = InstalledHandler();
    }
    if (!handler) {
        qCWarning(lcAsync).noquote() << "Unhandled error in background work:" << DescribeError(error);
        return;
    }
    try {
        handler(error);
    } catch (...) {
        qCWarning(lcAsync).noquote() << "The unhandled-error handler failed:" << DescribeError(std::current_exception())
                                     << "while handling:" << DescribeError(error);
    }
}

QString DescribeError(const std::exception_ptr& error) {
    if (!error) return QStringLiteral("(none)");
    try {
        // An exception_ptr cannot be inspected directly; rethrowing it lets the catch clauses sort
        // it by type.
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}

}  // namespace toolkit
