#pragma once

#include <QCoreApplication>
#include <QCoroTask>
#include <QMetaObject>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace toolkit::ui {

// A task that something else finishes later: an alert finishes it when a
// button is pressed, the navigation stack when its slide animation ends.
// The awaiting coroutine is resumed from the event loop, never from inside
// the code that finishes it, so a continuation cannot pull the ground (the
// pressed button, the running animation) from under its caller.
template <typename T = void>
class Completion {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct State {
        std::optional<Stored> value;
        std::exception_ptr error;
        std::coroutine_handle<> waiter;
        bool IsDone() const { return value.has_value() || error != nullptr; }
        void Wake() {
            if (!waiter) return;
            auto handle = std::exchange(waiter, nullptr);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle]() { handle.resume(); }, Qt::QueuedConnection);
        }
    };

    // Holds a plain pointer on purpose: GCC 12 may destroy a co_await
    // temporary twice, which would drop a shared_ptr's count once too often.
    // The awaiting coroutine's parameter keeps the state alive.
    struct Awaiter {
        State* state;
        bool await_ready() const noexcept { return state->IsDone(); }
        void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
        void await_resume() const noexcept {}
    };

public:
    Completion() : state_(std::make_shared<State>()) {}

    bool IsDone() const { return state_->IsDone(); }

    template <typename U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) {
        if (state_->IsDone()) return;
        state_->value.emplace(std::move(value));
        state_->Wake();
    }

    void SetResult() requires std::is_void_v<T> {
        if (state_->IsDone()) return;
        state_->value.emplace();
        state_->Wake();
    }

    void SetException(std::exception_ptr error) {
        if (state_->IsDone()) return;
        state_->error = std::move(error);
        state_->Wake();
    }

    // The task that finishes with the result. Take it once.
    QCoro::Task<T> Task() const { return Await(state_); }

private:
    static QCoro::Task<T> Await(std::shared_ptr<State> state) {
        co_await Awaiter{state.get()};
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) co_return std::move(*state->value);
    }

    std::shared_ptr<State> state_;
};

}  // namespace toolkit::ui
