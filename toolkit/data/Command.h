#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariant>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "toolkit/async/FireAndForget.h"

namespace toolkit {

// An action that a page (or QML) can invoke, with a check whether it may run
// now. The body and the check each take the command parameter or nothing:
//   new Command([this] { Refresh(); }, [this] { return !IsBusy(); }, this);
//   new Command([this](const QVariant& p) -> QCoro::Task<void> { co_await Open(p.toInt()); }, this);
// A body that returns a task is run through FireAndForget, so its failures
// reach the unhandled-error handler.
//
// Execute runs the body whether or not CanExecute holds (callers and bindings
// check CanExecute first); ChangeCanExecute tells them to check again.
//
// ExecuteAsync runs the same body for a caller that must know how it ended
// (a confirmation shown only after the action succeeded): it completes when
// the body's task completes and rethrows the body's failure instead of handing
// it to FireAndForget.
class Command : public QObject {
    Q_OBJECT

public:
    using Body = std::function<void(const QVariant&)>;
    using Check = std::function<bool(const QVariant&)>;
    using AsyncBody = std::function<QCoro::Task<void>(const QVariant&)>;

    template <typename F>
    requires(!std::convertible_to<F, QObject*>) explicit Command(F body, QObject* parent = nullptr)
        : Command(WrapBody(std::move(body)), Check{}, parent) {}

    template <typename F, typename C>
    requires(!std::convertible_to<C, QObject*>) Command(F body, C canExecute, QObject* parent = nullptr)
        : Command(WrapBody(std::move(body)), WrapCheck(std::move(canExecute)), parent) {}

    Command(Body body, Check canExecute, QObject* parent);

    void Execute(const QVariant& parameter = {});
    // Runs the body and completes when it has: a task body is awaited, a plain
    // body runs at once. Its failure is thrown to the awaiting caller. Like
    // Execute, it does not ask CanExecute. The command may be destroyed while
    // the task waits: the body lives on in the task.
    QCoro::Task<void> ExecuteAsync(QVariant parameter = {});
    bool CanExecute(const QVariant& parameter = {}) const;

    // Raises CanExecuteChanged.
    void ChangeCanExecute();

    // The same for QML, which calls methods by their lower-camel names.
    Q_INVOKABLE void execute(const QVariant& parameter = {}) { Execute(parameter); }
    Q_INVOKABLE bool canExecute(const QVariant& parameter = {}) const { return CanExecute(parameter); }
    Q_INVOKABLE void changeCanExecute() { ChangeCanExecute(); }

Q_SIGNALS:
    void CanExecuteChanged();

private:
    // A plain body has no async form; a task body has both (Execute hands the
    // task to FireAndForget, ExecuteAsync awaits it).
    struct Bodies {
        Body Plain;
        AsyncBody Async;
    };

    Command(Bodies bodies, Check canExecute, QObject* parent);

    template <typename F>
    static Bodies WrapBody(F body) {
        if constexpr (std::is_invocable_v<F&, const QVariant&>) {
            using R = std::invoke_result_t<F&, const QVariant&>;
            if constexpr (std::is_same_v<R, QCoro::Task<void>>) {
                auto shared = std::make_shared<F>(std::move(body));
                AsyncBody async = [shared](const QVariant& parameter) { return RunTaskBody(shared, parameter); };
                return {[async](const QVariant& parameter) { FireAndForget(async(parameter)); }, async};
            } else {
                static_assert(std::is_void_v<R>, "a command body returns nothing or QCoro::Task<void>");
                return {[body = std::move(body)](const QVariant& parameter) mutable { body(parameter); }, {}};
            }
        } else {
            static_assert(std::is_invocable_v<F&>, "a command body takes the parameter (const QVariant&) or nothing");
            using R = std::invoke_result_t<F&>;
            if constexpr (std::is_same_v<R, QCoro::Task<void>>) {
                auto shared = std::make_shared<F>(std::move(body));
                AsyncBody async = [shared](const QVariant&) { return RunTaskBody(shared); };
                return {[async](const QVariant& parameter) { FireAndForget(async(parameter)); }, async};
            } else {
                static_assert(std::is_void_v<R>, "a command body returns nothing or QCoro::Task<void>");
                return {[body = std::move(body)](const QVariant&) mutable { body(); }, {}};
            }
        }
    }

    // A task body outlives Execute: its parameter is often a temporary and the
    // command may be destroyed while the task waits. The body and a copy of the
    // parameter live in this coroutine's frame until the task ends.
    template <typename F>
    static QCoro::Task<void> RunTaskBody(std::shared_ptr<F> body, QVariant parameter) {
        co_await (*body)(parameter);
    }
    template <typename F>
    static QCoro::Task<void> RunTaskBody(std::shared_ptr<F> body) {
        co_await (*body)();
    }

    template <typename C>
    static Check WrapCheck(C check) {
        if constexpr (std::is_same_v<C, std::nullptr_t>) {
            return {};
        } else if constexpr (std::is_invocable_r_v<bool, C&, const QVariant&>) {
            return [check = std::move(check)](const QVariant& parameter) mutable -> bool { return check(parameter); };
        } else {
            static_assert(std::is_invocable_r_v<bool, C&>,
                          "a can-execute check takes the parameter (const QVariant&) or nothing and returns bool");
            return [check = std::move(check)](const QVariant&) mutable -> bool { return check(); };
        }
    }

    Body body_;
    AsyncBody asyncBody_;
    Check canExecute_;
};

}  // namespace toolkit
