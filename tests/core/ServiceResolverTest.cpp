#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/services/ServiceResolver.h"

namespace {

using brevinkart::ServiceResolver;

struct Greeter {
    int id = 42;
};
struct Unregistered {};

// The resolver is process-wide and set once; ctest runs every test in its own
// process, so this test sees the resolver as it is at start.
TEST(ServiceResolver, IsSetOnceAndResolvesThroughTheContainer) {
    EXPECT_FALSE(ServiceResolver::IsSet());
    EXPECT_THROW(ServiceResolver::Container(), std::logic_error);
    EXPECT_THROW(ServiceResolver::Resolve<Greeter>(), std::logic_error);
    EXPECT_THROW(ServiceResolver::Resolve(typeid(Greeter)), std::logic_error);
    EXPECT_THROW(ServiceResolver::TryResolve<Greeter>(), std::logic_error);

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
    EXPECT_THROW(ServiceResolver::SetContainer(std::make_shared<toolkit::Container>()), std::logic_error);
    EXPECT_EQ(ServiceResolver::Container(), first);

    const auto greeter = ServiceResolver::Resolve<Greeter>();
    EXPECT_EQ(greeter, std::static_pointer_cast<Greeter>(ServiceResolver::Resolve(typeid(Greeter))));
    EXPECT_EQ(greeter->id, 42);
    EXPECT_THROW(ServiceResolver::Resolve<Unregistered>(), toolkit::ResolutionError);
    EXPECT_EQ(ServiceResolver::TryResolve<Unregistered>(), nullptr);
}

}  // namespace
