/*
 * Pins down what the dependency container promises: how long objects live, how constructor
 * parameters are filled, which errors come out and what an update changes. Small types stand in
 * for services, pages and view models, and most checks compare addresses, since identity shows
 * whether an object was shared or made anew. Registrations go either straight into a container or
 * through a builder that is built or applied as an update. Later tests cover racing threads and
 * the list of registered types.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <atomic>
#include <barrier>
#include <set>
#include <thread>
#include <typeindex>

#include "toolkit/di/Container.h"

namespace {

using toolkit::Container;
using toolkit::ContainerBuilder;
using toolkit::ResolutionError;

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

struct IFarewell {
    virtual ~IFarewell() = default;
    virtual std::string Bye() const = 0;
};

struct Greeter : IGreeter {
    std::string Greet() const override { return "hello"; }
};

// Two bases, so the second one sits at an offset inside the object: resolving
// it must adjust the pointer.
struct Polite : IGreeter, IFarewell {
    std::string Greet() const override { return "good day"; }
    std::string Bye() const override { return "farewell"; }
};

// Empty on purpose of the checks: only the address of an instance matters to them.
struct Settings {};

// Takes its dependencies by constructor, like pages and view models do.
struct Page {
    // One dependency is taken by value and the other by const reference, so the container has to
    // supply both forms.
    Page(std::shared_ptr<Settings> settings, const std::shared_ptr<IGreeter>& greeter)
        : settings(std::move(settings)), greeter(greeter) {}
    std::shared_ptr<Settings> settings;
    std::shared_ptr<IGreeter> greeter;
};

// A QObject with the usual optional parent, and one more parameter after its
// dependency: the container fills the dependency and leaves the parent.
struct ViewModelObject : QObject {
    explicit ViewModelObject(QObject* parent = nullptr) : QObject(parent) {}
};
struct DetailViewModel : QObject {
    // The parent has a default, so the container may leave it out while it still has to fill
    // `settings`.
    explicit DetailViewModel(std::shared_ptr<Settings> settings, QObject* parent = nullptr)
        : QObject(parent), settings(std::move(settings)) {}
    std::shared_ptr<Settings> settings;
};

// Looks services up itself, later than its construction.
struct Locator {
    // Receives the resolving container itself by reference and keeps a bare pointer, so it must
    // not outlive that container.
    explicit Locator(Container& container) : container(&container) {}
    Container* container;
};

// Counts its constructions and takes 20 ms over each, which leaves time for other threads to ask
// while the first object is still being made.
struct Slow {
    static inline std::atomic<int> constructed{0};
    Slow() {
        ++constructed;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

// Declared ahead so that each of the two constructors can name the other type; neither can be
// built first.
struct CycleB;
struct CycleA {
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
struct CycleB {
    explicit CycleB(std::shared_ptr<CycleA>) {}
};

TEST(ContainerTest, LifetimesOfTypesInstancesAndFactories) {
    Container container;
    container.Register<IGreeter, Greeter>();
    container.RegisterSingle<Settings>();
    container.Register<Page>();
    container.Register<ViewModelObject>();
    auto instance = std::make_shared<Polite>();
    container.RegisterInstance<IFarewell>(instance);

    // Both results stay alive until the comparison is done, so different addresses really mean two
    // objects and not memory used twice.
    EXPECT_NE(container.Resolve<IGreeter>(), container.Resolve<IGreeter>());
    EXPECT_EQ(container.Resolve<Settings>(), container.Resolve<Settings>());
    // The cast gives the address of the IFarewell part inside Polite, which is what the service
    // pointer has to hold. The address of the whole object would be wrong, as IFarewell is the
    // second base.
    EXPECT_EQ(container.Resolve<IFarewell>().get(), static_cast<IFarewell*>(instance.get()));
    EXPECT_NE(container.Resolve<ViewModelObject>(), container.Resolve<ViewModelObject>());
    container.Register<DetailViewModel>();
    EXPECT_EQ(container.Resolve<DetailViewModel>()->settings, container.Resolve<Settings>());
    EXPECT_EQ(container.Resolve<DetailViewModel>()->parent(), nullptr);
    container.Register<Locator>();
    // Locator's constructor asks for a Container, which was never registered: the container passes
    // itself.
    EXPECT_EQ(container.Resolve<Locator>()->container, &container);

    // Two pages get their own objects but share the single instance.
    auto first = container.Resolve<Page>();
    auto second = container.Resolve<Page>();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->settings, second->settings);
    EXPECT_EQ(first->greeter->Greet(), "hello");
    // The lifetime belongs to each registration: IGreeter is made per request even as a
    // dependency, while Settings is shared by both pages.
    EXPECT_NE(first->greeter, second->greeter);
}

TEST(ContainerTest, FactoriesReceiveTheContainer) {
    Container container;
    container.RegisterSingle<Settings>();
    int calls = 0;
    container.RegisterFactory<Page>([&calls](Container& c) {
        ++calls;
        // The factory mixes a resolved dependency with one it makes itself, so Greeter needs no
        // registration here.
        return std::make_shared<Page>(c.Resolve<Settings>(), std::make_shared<Greeter>());
    });
    container.RegisterSingleFactory<IGreeter>([](Container&) { return std::make_shared<Polite>(); });

    EXPECT_NE(container.Resolve<Page>(), container.Resolve<Page>());
    // Checked before the next line resolves a third page, which would raise the count to 3.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(container.Resolve<Page>()->settings, container.Resolve<Settings>());
    EXPECT_EQ(container.Resolve<IGreeter>(), container.Resolve<IGreeter>());
    EXPECT_EQ(container.Resolve<IGreeter>()->Greet(), "good day");
}

TEST(ContainerTest, OneSingleInstanceServesSeveralInterfaces) {
    Container container;
    // Each As adds another service type to the same registration, so the three names lead to one
    // Polite object and not to three.
    container.RegisterSingle<IGreeter, Polite>().As<IFarewell>().As<Polite>();

    auto polite = container.Resolve<Polite>();
    // The interface parts have addresses of their own inside the object, so the concrete pointer
    // is cast to each interface before comparing.
    EXPECT_EQ(container.Resolve<IGreeter>().get(), static_cast<IGreeter*>(polite.get()));
    EXPECT_EQ(container.Resolve<IFarewell>().get(), static_cast<IFarewell*>(polite.get()));
    EXPECT_EQ(container.Resolve<IFarewell>()->Bye(), "farewell");
}

TEST(ContainerTest, MissingRegistrationNamesTheType) {
    Container container;
    EXPECT_FALSE(container.IsRegistered<IGreeter>());
    // TryResolve answers an unregistered type with null, where Resolve throws.
    EXPECT_EQ(container.TryResolve<IGreeter>(), nullptr);
    try {
        container.Resolve<IGreeter>();
        FAIL() << "expected a ResolutionError";
    } catch (const ResolutionError& error) {
        // Looks for the name within the message, so the rest of the wording may change.
        EXPECT_NE(std::string(error.what()).find("IGreeter"), std::string::npos) << error.what();
        EXPECT_EQ(error.ServiceType(), typeid(IGreeter));
    }
    // A missing dependency of a constructor names the dependency.
    container.Register<Page>();
    // With Settings available, IGreeter is the one dependency of Page left unresolved, and the
    // error must name it rather than Page.
    container.RegisterSingle<Settings>();
    try {
        container.Resolve<Page>();
        FAIL() << "expected a ResolutionError";
    } catch (const ResolutionError& error) {
        EXPECT_NE(std::string(error.what()).find("IGreeter"), std::string::npos) << error.what();
    }
}

TEST(ContainerTest, ConstructorAndFactoryFailuresPropagateAndAreRetried) {
    Container container;
    int attempts = 0;
    container.RegisterSingleFactory<Settings>([&attempts](Container&) {
        // The first attempt fails with the factory's own exception type. A failed attempt must not
        // be remembered as the single instance.
        if (++attempts == 1) throw std::runtime_error("database locked");
        return std::make_shared<Settings>();
    });
    EXPECT_THROW(container.Resolve<Settings>(), std::runtime_error);
    auto settings = container.Resolve<Settings>();
    EXPECT_EQ(settings, container.Resolve<Settings>());
    // One failed attempt and one successful one; the second successful Resolve reuses the stored
    // object, so the count stays at 2.
    EXPECT_EQ(attempts, 2);

    // A factory that returns null counts as a failed resolution, so callers of Resolve do not
    // receive a null pointer.
    container.RegisterFactory<IGreeter>([](Container&) { return std::shared_ptr<IGreeter>(); });
    EXPECT_THROW(container.Resolve<IGreeter>(), ResolutionError);
}

TEST(ContainerTest, DependencyCycleIsAnErrorNotAHang) {
    // Both lifetimes are tried because creating a single instance also has to guard against a
    // second creation, and that guard must not block when the same thread comes back to it.
    for (bool single : {false, true}) {
        Container container;
        if (single) {
            container.RegisterSingle<CycleA>();
            container.RegisterSingle<CycleB>();
        } else {
            container.Register<CycleA>();
            container.Register<CycleB>();
        }
        EXPECT_THROW(container.Resolve<CycleA>(), ResolutionError) << "single=" << single;
    }
}

TEST(ContainerTest, ResolveByRuntimeTypeGivesTheSameObject) {
    Container container;
    container.RegisterSingle<IFarewell, Polite>();
    auto typed = container.Resolve<IFarewell>();
    // The untyped pointer must hold the address of the IFarewell part, not the start of Polite;
    // otherwise casting it back to IFarewell would give a wrong pointer.
    std::shared_ptr<void> untyped = container.Resolve(typeid(IFarewell));
    EXPECT_EQ(untyped.get(), static_cast<void*>(typed.get()));
    EXPECT_TRUE(container.IsRegistered(typeid(IFarewell)));
    EXPECT_THROW(container.Resolve(typeid(Settings)), ResolutionError);
}

TEST(ContainerTest, SingleInstanceIsCreatedOnceUnderRacingThreads) {
    Container container;
    container.RegisterSingle<Slow>();
    // The counter is static and outlasts a run of the test, so it starts again from zero.
    Slow::constructed = 0;
    constexpr int kThreads = 8;
    std::barrier start(kThreads);
    // Sized in advance: each thread writes its own element, so the vector needs no lock and never
    // reallocates.
    std::vector<std::shared_ptr<Slow>> results(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // `i` is captured by value because the loop goes on changing it while the threads start.
        threads.emplace_back([&, i] {
            // Holds the threads until all 8 have arrived, so that their Resolve calls overlap.
            start.arrive_and_wait();
            results[i] = container.Resolve<Slow>();
        });
    }
    // After the joins no thread writes to `results` any more, and the checks may read it.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(Slow::constructed, 1);
    for (const auto& result : results) EXPECT_EQ(result, results.front());
}

TEST(ContainerTest, UpdateAddsWithoutBreakingEarlierRegistrations) {
    ContainerBuilder platform;
    platform.RegisterSingle<Settings>();
    platform.Register<IGreeter, Greeter>();
    std::shared_ptr<Container> container = platform.Build();
    // Resolved before the update, to have an existing instance whose survival can be checked.
    auto settings = container->Resolve<Settings>();

    ContainerBuilder shared;
    // Page depends on services from the first builder, so its registration must be able to reach
    // across the two.
    shared.Register<Page>();
    shared.RegisterSingle<IFarewell, Polite>();
    container->Update(shared);

    EXPECT_EQ(container->Resolve<Settings>(), settings) << "a single instance made before the update stays";
    EXPECT_EQ(container->Resolve<Page>()->settings, settings);
    EXPECT_EQ(container->Resolve<IGreeter>()->Greet(), "hello");
    EXPECT_EQ(container->Resolve<IFarewell>()->Bye(), "farewell");

    // A service registered again is served by the newer registration.
    ContainerBuilder replacing;
    // Until now IGreeter gave a Greeter and "hello"; after this update the same request gives a
    // Polite and "good day".
    replacing.Register<IGreeter, Polite>();
    container->Update(replacing);
    EXPECT_EQ(container->Resolve<IGreeter>()->Greet(), "good day");
}

TEST(ContainerTest, EachBuiltContainerHasItsOwnSingleInstances) {
    ContainerBuilder builder;
    builder.RegisterSingle<IGreeter, Polite>().As<IFarewell>();
    auto first = builder.Build();
    // The builder can be used again after Build. It hands out registrations, not objects, so the
    // two containers share no instance.
    auto second = builder.Build();
    EXPECT_NE(first->Resolve<IGreeter>(), second->Resolve<IGreeter>());
    // Both interface pointers are cast back to Polite, because they point at different parts of
    // what should be the same object.
    EXPECT_EQ(dynamic_cast<Polite*>(first->Resolve<IFarewell>().get()),
              dynamic_cast<Polite*>(first->Resolve<IGreeter>().get()));
}

TEST(ContainerTest, RegisteredTypesNameEveryServiceTypeOnce) {
    ContainerBuilder builder;
    builder.RegisterSingle<IGreeter, Polite>().As<IFarewell>();
    builder.Register<Settings>();
    builder.Register<Settings>();  // registered again: still one service type
    auto container = builder.Build();
    // Registered as Greeter, its own class, so it adds a type and does not touch the IGreeter
    // registration.
    container->RegisterInstance(std::make_shared<Greeter>());

    // A multiset keeps duplicates, so a type listed twice would make the comparison below fail; a
    // plain set would hide it.
    std::multiset<std::type_index> types;
    for (const std::type_info& type : container->RegisteredTypes()) {
        types.insert(type);
        // Each listed type must also be resolvable through the runtime lookup.
        EXPECT_NE(container->Resolve(type), nullptr) << toolkit::TypeName(type);
    }
    EXPECT_EQ(types,
              (std::multiset<std::type_index>{typeid(IGreeter), typeid(IFarewell), typeid(Settings), typeid(Greeter)}));
    // A new container lists nothing, not even itself, although it can pass itself to a
    // constructor.
    EXPECT_TRUE(Container().RegisteredTypes().empty());
}

}  // namespace
