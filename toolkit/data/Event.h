#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace toolkit {

// An event for types that are not QObjects (and for static events): handlers
// subscribe and get a handle to unsubscribe with. Raise calls the handlers
// subscribed at that moment, so a handler may subscribe or unsubscribe (itself
// or another) while it runs. Subscribe, Unsubscribe and Raise are safe from any
// thread; handlers run on the raising thread.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Handle = std::uint64_t;  // 0 is never a valid handle

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Handle Subscribe(Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
        const Handle handle = ++lastHandle_;
        next->push_back({handle, std::make_shared<const Handler>(std::move(handler))});
        handlers_ = std::move(next);
        return handle;
    }

    // Returns whether the handle was subscribed.
    bool Unsubscribe(Handle handle) {
        std::lock_guard lock(mutex_);
        if (!handlers_) return false;
        auto next = std::make_shared<List>();
        next->reserve(handlers_->size());
        for (const auto& entry : *handlers_) {
            if (entry.handle != handle) next->push_back(entry);
        }
        if (next->size() == handlers_->size()) return false;
        handlers_ = next->empty() ? nullptr : std::move(next);
        return true;
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        if (!snapshot) return;
        for (const auto& entry : *snapshot) (*entry.handler)(args...);
    }

    bool HasSubscribers() const {
        std::lock_guard lock(mutex_);
        return handlers_ != nullptr;
    }

private:
    struct Entry {
        Handle handle;
        std::shared_ptr<const Handler> handler;
    };
    using List = std::vector<Entry>;

    mutable std::mutex mutex_;
    std::shared_ptr<const List> handlers_;  // replaced, never changed in place
    Handle lastHandle_ = 0;
};

}  // namespace toolkit
