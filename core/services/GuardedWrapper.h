#pragma once

#include <memory>
#include <stdexcept>

namespace brevinkart {

template <typename T>
concept Guardable = requires(T& target) {
    target.Begin();
    target.End();
};

// Holds an object for the length of a piece of work: Begin() is called as the wrapper is made,
// End() when the work is finished.
template <Guardable T>
class GuardedWrapper {
public:
    explicit GuardedWrapper(std::shared_ptr<T> target) : target_(std::move(target)) {
        if (!target_) {
            throw std::invalid_argument("target must not be null");
        }
        target_->Begin();
    }

    auto Finish() { return target_->End(); }

private:
    std::shared_ptr<T> target_;
};

}  // namespace brevinkart
