#pragma once

#include <QCoroTask>
#include <QString>
#include <exception>
#include <functional>

namespace toolkit {

// Runs a task nobody awaits (a command body, an event handler's work). Every
// exception of the task is caught and handed to the unhandled-error handler,
// so a failure is neither lost nor the end of the process.
void FireAndForget(QCoro::Task<void> task);

template <typename T>
void FireAndForget(QCoro::Task<T> task) {
    FireAndForget([](QCoro::Task<T> inner) -> QCoro::Task<void> { co_await std::move(inner); }(std::move(task)));
}

using UnhandledErrorHandler = std::function<void(std::exception_ptr)>;

// Installs the process-wide handler of failures no caller can receive (the
// host reports them). An empty handler restores the default, a warning in the
// log. Safe from any thread.
void SetUnhandledErrorHandler(UnhandledErrorHandler handler);

// Hands a failure to the installed handler. A handler that throws is logged.
void ReportUnhandledError(std::exception_ptr error);

// A failure's text for a log line: what() of a std::exception, a fixed text
// for anything else, "(none)" for null.
QString DescribeError(const std::exception_ptr& error);

}  // namespace toolkit
