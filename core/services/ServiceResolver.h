#pragma once

#include <memory>
#include <mutex>
#include <typeinfo>

#include "core/services/ServiceResolverError.h"
#include "toolkit/di/Container.h"

namespace brevinkart {

// The one place that holds the application's container once it is built, for
// code the container does not create. Set once, never cleared or replaced.
// Reads and the one write are guarded, so any thread may resolve.
class ServiceResolver {
public:
    ServiceResolver() = delete;

    // The installed container; ServiceResolverError when none is installed.
    static std::shared_ptr<toolkit::Container> Container();
    // Installs the container; ServiceResolverError (and the first one stays)
    // when one is installed already, std::invalid_argument for a null
    // container.
    static void SetContainer(std::shared_ptr<toolkit::Container> container);
    static bool IsSet();

    // Failures of the container itself (T not registered, a throwing
    // constructor) propagate unchanged.
    template <typename T>
    static std::shared_ptr<T> Resolve() {
        return Container()->Resolve<T>();
    }
    static std::shared_ptr<void> Resolve(const std::type_info& type) { return Container()->Resolve(type); }
    // Null when T has no registration.
    template <typename T>
    static std::shared_ptr<T> TryResolve() {
        return Container()->TryResolve<T>();
    }

private:
    static std::mutex mutex_;
    static std::shared_ptr<toolkit::Container> container_;
};

}  // namespace brevinkart
