#pragma once

#include <stdexcept>

namespace brevinkart {

// The failure of an operation that needs the network while the device is offline. It carries
// nothing of its own; the view model's guard raises it before the operation starts.
class NoConnectionException : public std::runtime_error {
public:
    NoConnectionException()
        : std::runtime_error("The operation needs a network connection and the device is offline") {}
};

}  // namespace brevinkart
