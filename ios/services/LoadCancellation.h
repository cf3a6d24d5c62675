#pragma once

#include <atomic>
#include <functional>
#include <mutex>

namespace brevinkart::ios {

// Asks a running image load to stop. Cancel may be called from any thread;
// the callback a load installs runs on the thread that calls Cancel (once),
// or at once when the load installs it after the cancellation.
class LoadCancellation {
public:
    void Cancel() {
        std::function<void()> callback;
        {
            std::lock_guard lock(mutex_);
            if (cancelled_.exchange(true)) return;
            callback = std::move(callback_);
            callback_ = nullptr;
        }
        if (callback) callback();
    }

    bool IsCancelled() const { return cancelled_.load(); }

    // Replaces the callback; an empty one removes it.
    void OnCancel(std::function<void()> callback) {
        {
            std::lock_guard lock(mutex_);
            if (!cancelled_) {
                callback_ = std::move(callback);
                return;
            }
        }
        if (callback) callback();
    }

private:
    std::mutex mutex_;
    std::atomic<bool> cancelled_{false};
    std::function<void()> callback_;
};

}  // namespace brevinkart::ios
