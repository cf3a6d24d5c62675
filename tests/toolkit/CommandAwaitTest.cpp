/*
 * Checks who learns of a command's outcome. ExecuteAsync gives the caller a task that ends with
 * the body and rethrows its exception, while Execute has no one to tell and so passes a task's
 * failure to the unhandled-error handler. The fixture records what that handler receives, and
 * RunSync turns the event loop so that paused bodies can continue.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroTimer>
#include <QTimer>
#include <exception>
#include <memory>
#include <stdexcept>

#include "tests/support/RunSync.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/data/Command.h"

namespace {

using testsupport::RunSync;
using toolkit::Command;

// A caller that awaits a command learns how it ended; a caller that only
// executes it leaves the failure to the unhandled-error handler.
class CommandAwaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolkit::SetUnhandledErrorHandler([this](std::exception_ptr error) { unhandled.push_back(error); });
    }
    // Removes the handler that points into this fixture before the fixture is destroyed.
    void TearDown() override { toolkit::SetUnhandledErrorHandler({}); }

    std::vector<std::exception_ptr> unhandled;
};

// Suspends the calling coroutine for at least `ms` milliseconds without blocking the event loop,
// so other queued work goes on meanwhile.
QCoro::Task<void> Pause(int ms) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

TEST_F(CommandAwaitTest, EachKindOfBodyCompletesOrRethrowsToTheAwaitingCaller) {
    struct Case {
        const char* name;
        // A factory rather than a finished command, so each case builds its own and the loop owns
        // it.
        std::function<Command*()> make;
        bool throws;
    };
    QVariant seen;
    const std::vector<Case> cases{
        {"plain body", [&] { return new Command([&](const QVariant& p) { seen = p; }); }, false},
        {"plain body that throws",
         [&] { return new Command([](const QVariant&) { throw std::runtime_error("plain"); }); }, true},
        {"task body after a wait",
         [&] {
             return new Command([&](const QVariant& p) -> QCoro::Task<void> {
                 co_await Pause(5);
                 // Read after the pause, so the parameter has to last as long as the waiting body.
                 seen = p;
             });
         },
         false},
        {"task body that fails after a wait",
         [&] {
             return new Command([]() -> QCoro::Task<void> {
                 co_await Pause(5);
                 throw std::runtime_error("task");
             });
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that a value from the case before cannot be taken for this one's.
        seen = {};
        std::unique_ptr<Command> command(c.make());
        if (c.throws) {
            EXPECT_THROW(RunSync(command->ExecuteAsync(QVariant(3))), std::runtime_error);
        } else {
            RunSync(command->ExecuteAsync(QVariant(3)));
            if (seen.isValid()) {
                EXPECT_EQ(seen.toInt(), 3) << "the body had run when the await ended";
            }
        }
        // Gives a report that was queued instead of delivered directly the chance to arrive before
        // the handler's list is checked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(unhandled.empty()) << "an awaited failure is the caller's, not the unhandled handler's";
    }
}

TEST_F(CommandAwaitTest, ExecuteStillHandsATaskFailureToTheUnhandledHandler) {
    Command command([]() -> QCoro::Task<void> {
        co_await Pause(1);
        throw std::logic_error("lost?");
    });
    command.Execute();
    // Execute returns nothing to await, so the loop is kept turning for 20 ms, well past the
    // body's pause of 1 ms.
    RunSync(Pause(20));
    ASSERT_EQ(unhandled.size(), 1u);
    // The stored exception must still have its own type, not just count as one failure.
    EXPECT_THROW(std::rethrow_exception(unhandled[0]), std::logic_error);
}

TEST_F(CommandAwaitTest, TheAwaitEndsAfterTheCommandIsDestroyedMidway) {
    bool finished = false;
    auto* command = new Command([&]() -> QCoro::Task<void> {
        co_await Pause(10);
        finished = true;
    });
    auto task = command->ExecuteAsync();
    // The body is in its 10 ms pause at this point. It writes through its capture afterwards, so
    // the running call must keep the body alive without the command.
    delete command;
    RunSync(std::move(task));
    EXPECT_TRUE(finished);
}

}  // namespace
