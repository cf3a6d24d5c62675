#pragma once

#include <stdexcept>

namespace brevinkart {

// A core operation that the current state does not allow.
class InvalidStateException : public std::runtime_error {
public:
    InvalidStateException() : std::runtime_error("The operation is not allowed in the current state.") {}
};

}  // namespace brevinkart
