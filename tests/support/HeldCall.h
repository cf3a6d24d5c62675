#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <optional>
#include <utility>

namespace testsupport {

// One call of a fake that a test can hold: with HoldNext set, the next call waits (after the fake
// has recorded it) until Release, so the test can act while the caller waits. The hold applies to
// one call; Release goes on with the events the test's event loop processes.
class HeldCall {
public:
    bool HoldNext = false;

    void Release() {
        if (gate_) gate_->finish();
    }
    bool IsHolding() const { return gate_.has_value() && !gate_->future().isFinished(); }

    // Awaited by the fake's call: returns at once unless the call is to be held.
    QCoro::Task<void> Pass() {
        if (!std::exchange(HoldNext, false)) co_return;
        gate_.emplace();
        gate_->start();
        QFuture<void> released = gate_->future();
        co_await released;
    }

private:
    std::optional<QPromise<void>> gate_;
};

}  // namespace testsupport
