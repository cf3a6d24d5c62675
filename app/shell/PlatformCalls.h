#pragma once

#include <QCoroTask>
#include <QObject>

namespace brevinkart {

// Small static wrappers around calls on the platform's objects.
class PlatformCalls {
public:
    PlatformCalls() = delete;

    // Sets the target's "visible" property to true or false. A null target is ignored.
    static void Show(QObject* target);
    static void Hide(QObject* target);
    // Calls a parameterless invokable method of the target the default way: directly on the
    // target's thread, queued from any other. False when there is no such method.
    static bool Invoke(QObject* target, const char* method);
    // Calls a parameterless invokable method directly and completes; std::invalid_argument when
    // there is no such method.
    static QCoro::Task<void> RunAsync(QObject* target, const char* method);
    // Always fails with toolkit::NotImplementedError.
    static QCoro::Task<void> NotSupportedAsync();
};

}  // namespace brevinkart
