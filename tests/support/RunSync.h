#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace testsupport {

namespace detail {

template <typename T>
struct SyncState {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop* loop = nullptr;
};

// Catches inside the coroutine, so a throwing task ends the loop instead of
// hanging it (QCoro::waitFor does not return when the task throws).
template <typename T>
QCoro::Task<void> Drive(QCoro::Task<T> task, std::shared_ptr<SyncState<T>> state) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            state->value.emplace(true);
        } else {
            state->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    if (state->loop) state->loop->quit();
}

}  // namespace detail

// Runs a task to completion on a local event loop and returns its value or
// rethrows its exception. Throws std::runtime_error after `timeout`.
template <typename T>
T RunSync(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    auto state = std::make_shared<detail::SyncState<T>>();
    auto driver = detail::Drive<T>(std::move(task), state);
    if (!state->done) {
        QEventLoop loop;
        state->loop = &loop;
        QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
        loop.exec();
        state->loop = nullptr;
    }
    if (!state->done) throw std::runtime_error("RunSync: the task did not finish in time");
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>) return std::move(*state->value);
}

// Spins the event loop until `condition` holds or `timeout` passes.
// Returns whether the condition held. The limit only bounds a hang: a busy
// machine (sanitizers, parallel test programs) slows a test without failing it.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(60));

// Spins the event loop for a while (lets queued calls and timers run).
void SpinEventLoop(std::chrono::milliseconds duration = std::chrono::milliseconds(0));

}  // namespace testsupport
