#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/services/ServiceResolver.h"

namespace {

using brevinkart::ServiceResolver;
using brevinkart::ServiceResolverError;

struct Greeter {
    int id = 42;
};
struct Unregistered {};

// The resolver is process-wide and set once; ctest runs every test in its own
// process, so this test sees the resolver as it is at start.
TEST(ServiceResolver, IsSetOnceAndResolvesThroughTheContainer) {
    EXPECT_FALSE(ServiceResolver::IsSet());
    EXPECT_THROW(ServiceResolver::Container(), ServiceResolverError);
    EXPECT_THROW(ServiceResolver::Resolve<Greeter>(), ServiceResolverError);
    EXPECT_THROW(ServiceResolver::Resolve(typeid(Greeter)), ServiceResolverError);
    EXPECT_THROW(ServiceResolver::TryResolve<Greeter>(), ServiceResolverError);

    auto first = std::make_shared<toolkit::Container>();
    first->RegisterSingle<Greeter>();
    // Installation racing with readers on other threads.
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([] {
            for (int n = 0; n < 1000; ++n) (void)ServiceResolver::IsSet();
        });
    ServiceResolver::SetContainer(first);
    for (auto& reader : readers) reader.join();

    EXPECT_TRUE(ServiceResolver::IsSet());
    EXPECT_EQ(ServiceResolver::Container(), first);
    EXPECT_THROW(ServiceResolver::SetContainer(std::make_shared<toolkit::Container>()), ServiceResolverError);
    EXPECT_EQ(ServiceResolver::Container(), first);

    const auto greeter = ServiceResolver::Resolve<Greeter>();
    EXPECT_EQ(greeter, std::static_pointer_cast<Greeter>(ServiceResolver::Resolve(typeid(Greeter))));
    EXPECT_EQ(greeter->id, 42);
    // The container's own failure is not the resolver's.
    try {
        ServiceResolver::Resolve<Unregistered>();
        ADD_FAILURE() << "an unregistered type must not resolve";
    } catch (const ServiceResolverError& error) {
        ADD_FAILURE() << "the container's failure came as the resolver's: " << error.what();
    } catch (const toolkit::ResolutionError&) {
    }
    EXPECT_EQ(ServiceResolver::TryResolve<Unregistered>(), nullptr);
}

}  // namespace
