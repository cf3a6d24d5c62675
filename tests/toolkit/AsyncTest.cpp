/*
 * Checks where failures and continuations end up when work is started without being awaited,
 * posted to the UI thread or run on a worker. The fixture collects what reaches the
 * unhandled-error handler, and WaitUntil or RunSync turns the event loop until the delayed part
 * has happened. Background tasks are awaited instead, so their results and exceptions must come
 * back to the caller.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "tests/support/RunSync.h"
#include "toolkit/async/Background.h"
#include "toolkit/async/Device.h"
#include "toolkit/async/FireAndForget.h"

namespace {

using testsupport::RunSync;
using testsupport::WaitUntil;

// A type of its own, so that catching it proves the original exception arrived and not a copy cut
// down to a base class.
struct CustomError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Installs a recording handler for one test and restores the default after.
class UnhandledErrors : public ::testing::Test {
protected:
    void SetUp() override {
        toolkit::SetUnhandledErrorHandler([this](std::exception_ptr error) { errors.push_back(error); });
    }
    // The handler holds a pointer to this fixture, so it must be gone before the fixture is.
    void TearDown() override { toolkit::SetUnhandledErrorHandler({}); }

    // With any count other than one it returns that count as text, for example "errors: 2", so a
    // failed comparison shows what happened.
    std::string OnlyMessage() const {
        if (errors.size() != 1) return "errors: " + std::to_string(errors.size());
        try {
            std::rethrow_exception(errors.front());
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    std::vector<std::exception_ptr> errors;
};

// `reached` is set after the wait, which tells a failure after resumption from one during the
// start.
QCoro::Task<void> FailAfterADelay(bool* reached) {
    QTimer timer;
    timer.start(5);
    co_await timer;
    *reached = true;
    throw CustomError("late failure");
}

QCoro::Task<int> FailAtOnce() {
    throw CustomError("immediate failure");
    // Never reached, but it makes the function a coroutine: the exception is then stored in the
    // task instead of leaving the call itself.
    co_return 1;
}

TEST_F(UnhandledErrors, FireAndForgetHandsEveryFailureToTheHandler) {
    bool reached = false;
    toolkit::FireAndForget(FailAfterADelay(&reached));
    EXPECT_TRUE(errors.empty()) << "the failure comes after the first suspension";
    ASSERT_TRUE(WaitUntil([&] { return !errors.empty(); }));
    EXPECT_TRUE(reached);
    EXPECT_EQ(OnlyMessage(), "late failure");

    errors.clear();
    // Nothing is waited for here: a task that fails before its first suspension has been reported
    // by the time FireAndForget returns.
    toolkit::FireAndForget(FailAtOnce());
    EXPECT_EQ(OnlyMessage(), "immediate failure");
}

TEST_F(UnhandledErrors, FireAndForgetOfASucceedingTaskReportsNothing) {
    bool finished = false;
    // The flag is passed as a parameter, which the coroutine keeps. A capture would live in the
    // temporary lambda, which is destroyed while the timer still runs.
    toolkit::FireAndForget([](bool* done) -> QCoro::Task<void> {
        QTimer timer;
        timer.start(1);
        co_await timer;
        *done = true;
    }(&finished));
    ASSERT_TRUE(WaitUntil([&] { return finished; }));
    EXPECT_TRUE(errors.empty());
}

TEST_F(UnhandledErrors, AThrowingHandlerDoesNotEndTheProcess) {
    toolkit::SetUnhandledErrorHandler([](std::exception_ptr) { throw std::logic_error("handler broke"); });
    // An exception escaping from the handler would end the test program here, so reaching the end
    // is the result being checked.
    toolkit::FireAndForget(FailAtOnce());
    toolkit::SetUnhandledErrorHandler({});
    toolkit::FireAndForget(FailAtOnce());  // default handler: a warning only
    SUCCEED();
}

TEST_F(UnhandledErrors, BeginInvokeOnMainThreadQueuesOnTheUiThread) {
    QThread* uiThread = QCoreApplication::instance()->thread();
    std::atomic<QThread*> ranOn{nullptr};
    std::thread worker([&] { toolkit::Device::BeginInvokeOnMainThread([&] { ranOn = QThread::currentThread(); }); });
    // The worker has ended before the event loop turns, so the posted action must not depend on
    // the thread that posted it.
    worker.join();
    ASSERT_TRUE(WaitUntil([&] { return ranOn.load() != nullptr; }));
    EXPECT_EQ(ranOn.load(), uiThread);

    // Queued even from the UI thread; a throwing action reaches the handler.
    bool ran = false;
    toolkit::Device::BeginInvokeOnMainThread([&] {
        ran = true;
        throw CustomError("posted failure");
    });
    // Still false because the action waits for the event loop, even though the caller is already
    // on the UI thread.
    EXPECT_FALSE(ran);
    ASSERT_TRUE(WaitUntil([&] { return ran && !errors.empty(); }));
    EXPECT_EQ(OnlyMessage(), "posted failure");
}

TEST(BackgroundTest, RunsOffTheUiThreadAndResumesOnIt) {
    QThread* uiThread = QThread::currentThread();
    auto task = [](QThread* ui) -> QCoro::Task<std::pair<bool, bool>> {
        QThread* workedOn = co_await toolkit::RunInBackground([] { return QThread::currentThread(); });
        // The first value compares the thread the work ran on, the second the thread this
        // coroutine continues on after the await.
        co_return std::pair{workedOn != ui, QThread::currentThread() == ui};
    }(uiThread);
    auto [offUiThread, resumedOnUiThread] = RunSync(std::move(task));
    EXPECT_TRUE(offUiThread);
    EXPECT_TRUE(resumedOnUiThread);
}

TEST(BackgroundTest, RethrowsTheWorkersOwnException) {
    auto task = []() -> QCoro::Task<void> {
        co_await toolkit::RunInBackground([] { throw CustomError("parse failed"); });
    }();
    try {
        RunSync(std::move(task));
        FAIL() << "expected CustomError";
    } catch (const CustomError& error) {
        // An exception of another type would pass this handler by and fail the test.
        EXPECT_STREQ(error.what(), "parse failed");
    }
    // The same call also carries a value back from the worker, not just an exception.
    EXPECT_EQ(RunSync(toolkit::RunInBackground([] { return std::string("42"); })), "42");
}

}  // namespace
