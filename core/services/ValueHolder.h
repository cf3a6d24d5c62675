#pragma once

#include <utility>

namespace brevinkart {

// One value, held so that it can be handed around by reference.
template <typename T>
class ValueHolder {
public:
    ValueHolder() = default;
    explicit ValueHolder(T value) : value_(std::move(value)) {}

    const T& Value() const { return value_; }
    void SetValue(T value) { value_ = std::move(value); }

private:
    T value_{};
};

}  // namespace brevinkart
