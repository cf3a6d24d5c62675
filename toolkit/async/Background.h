#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace toolkit {

namespace detail {

template <typename R>
struct BackgroundOutcome {
    std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> value;
    std::exception_ptr error;
};

}  // namespace detail

// Runs `work` on the thread pool and resumes the awaiting coroutine on its own
// thread (the UI thread, for UI code) with the result. An exception of `work`
// is rethrown to the awaiter as it was thrown.
//   auto stores = co_await toolkit::RunInBackground([json] { return ParseStores(json); });
template <typename F, typename R = std::invoke_result_t<std::decay_t<F>>>
QCoro::Task<R> RunInBackground(F work) {
    auto future = QtConcurrent::run([work = std::move(work)]() mutable {
        detail::BackgroundOutcome<R> outcome;
        try {
            if constexpr (std::is_void_v<R>) {
                work();
                outcome.value.emplace(true);
            } else {
                outcome.value.emplace(work());
            }
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
    detail::BackgroundOutcome<R> outcome = co_await future;
    if (outcome.error) std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<R>) co_return std::move(*outcome.value);
}

}  // namespace toolkit
