#pragma once

#include <stdexcept>

namespace brevinkart {

// A core operation that was asked for before its service was set up.
class NotConfiguredException : public std::runtime_error {
public:
    NotConfiguredException() : std::runtime_error("The service is not configured.") {}
};

}  // namespace brevinkart
