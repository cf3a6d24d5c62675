/*
 * Guards one process-wide container pointer with a mutex; it goes from null to set once, and
 * readers get their own shared_ptr, so the lock is already released when they resolve something.
 */
#include "core/services/ServiceResolver.h"

#include <stdexcept>

namespace brevinkart {

std::mutex ServiceResolver::mutex_;
std::shared_ptr<toolkit::Container> ServiceResolver::container_;

std::shared_ptr<toolkit::Container> ServiceResolver::Container() {
    std::lock_guard lock(mutex_);
    if (!container_) throw ServiceResolverError("The service container has not been set");
    return container_;
}

void ServiceResolver::SetContainer(std::shared_ptr<toolkit::Container> container) {
    if (!container) throw std::invalid_argument("The service container must not be null");
    std::lock_guard lock(mutex_);
    // Check and store share one lock, so of two racing callers exactly one succeeds.
    if (container_) throw ServiceResolverError("The service container has already been set");
    container_ = std::move(container);
}

bool ServiceResolver::IsSet() {
    std::lock_guard lock(mutex_);
    return container_ != nullptr;
}

}  // namespace brevinkart
