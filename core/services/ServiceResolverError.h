#pragma once

#include <stdexcept>
#include <string>

namespace brevinkart {

// A misuse of ServiceResolver itself: resolving before a container is set, or
// setting a second one. A type of its own, so that callers and tests tell it
// apart from the container's failures (toolkit::ResolutionError), which are
// std::logic_error too.
class ServiceResolverError : public std::logic_error {
public:
    explicit ServiceResolverError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace brevinkart
