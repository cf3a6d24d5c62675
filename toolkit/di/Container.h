#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace toolkit {

class Container;
class ContainerBuilder;

// Resolving a service that has no registration, or a registration whose
// dependencies form a cycle. The message names the service type.
class ResolutionError : public std::logic_error {
public:
    ResolutionError(const std::type_info& serviceType, const std::string& message);
    const std::type_info& ServiceType() const { return *serviceType_; }

private:
    const std::type_info* serviceType_;
};

// A readable C++ name for a type, for messages.
std::string TypeName(const std::type_info& type);

enum class Lifetime {
    PerResolve,  // a new object for every resolution
    Single,      // one object per container, created on its first resolution
};

namespace detail {

// One registration: how to make the object and, for a single instance, the
// object once made. Shared by every service type the registration serves, so
// one single instance can stand for several interfaces.
class Provider {
public:
    using Create = std::function<std::shared_ptr<void>(Container&)>;

    Provider(Create create, Lifetime lifetime) : create_(std::move(create)), lifetime_(lifetime) {}
    static std::shared_ptr<Provider> ForInstance(std::shared_ptr<void> instance);

    // The same registration for another container: it makes its own single
    // instance (a given instance is shared as it is).
    std::shared_ptr<Provider> CopyForContainer() const;

    std::shared_ptr<void> Get(Container& container, const std::type_info& serviceType);

private:
    std::shared_ptr<void> CreateGuarded(Container& container, const std::type_info& serviceType);

    Create create_;
    Lifetime lifetime_;
    std::mutex mutex_;  // held while a single instance is created, so it is created once
    std::atomic<bool> created_{false};
    std::shared_ptr<void> instance_;
};

// The provider gives the implementation's pointer as void; this turns it into
// a pointer to the service type (adjusting for multiple inheritance).
using Caster = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);

template <typename Service, typename Impl>
std::shared_ptr<void> CastTo(const std::shared_ptr<void>& object) {
    return std::static_pointer_cast<Service>(std::static_pointer_cast<Impl>(object));
}

struct Entry {
    std::shared_ptr<Provider> provider;
    Caster cast;
    const std::type_info* service = nullptr;  // the type the entry is registered under
};

struct PendingEntry {
    std::type_index service;
    Entry entry;
};

// Converts to any std::shared_ptr<T> by resolving T, and to the container
// itself: lets the container call a constructor without being told its
// parameter types.
struct AutoArgument {
    Container* container;
    template <typename T>
    operator std::shared_ptr<T>() const;
    operator Container&() const { return *container; }
};

template <typename Impl, std::size_t... I>
constexpr bool ConstructibleWith(std::index_sequence<I...>) {
    return std::is_constructible_v<Impl, decltype((void)I, AutoArgument{})...>;
}

template <typename Impl, std::size_t N = 0>
constexpr std::size_t ConstructorArity() {
    if constexpr (N > 12) {
        return N;
    } else if constexpr (ConstructibleWith<Impl>(std::make_index_sequence<N>{})) {
        return N;
    } else {
        return ConstructorArity<Impl, N + 1>();
    }
}

template <typename Impl, std::size_t... I>
std::shared_ptr<Impl> ConstructWith(Container& container, std::index_sequence<I...>) {
    return std::make_shared<Impl>(((void)I, AutoArgument{&container})...);
}

template <typename Impl>
std::shared_ptr<void> Construct(Container& container) {
    constexpr std::size_t arity = ConstructorArity<Impl>();
    static_assert(arity <= 12,
                  "The container can only call a constructor whose parameters are std::shared_ptr<T> of registered "
                  "services (or Container&); register a factory for this type instead");
    return ConstructWith<Impl>(container, std::make_index_sequence<arity>{});
}

}  // namespace detail

// What a registration call returns: lets the same registration (and so the same
// single instance) also serve further service types.
//   container.RegisterSingle<StoreService>().As<IStoreService>().As<IStoreLookup>();
template <typename Impl>
class Registration {
public:
    Registration(std::function<void(detail::PendingEntry)> add, std::shared_ptr<detail::Provider> provider)
        : add_(std::move(add)), provider_(std::move(provider)) {}

    template <typename Service>
    Registration& As() {
        static_assert(std::is_convertible_v<Impl*, Service*>, "the implementation does not derive from the service");
        add_({typeid(Service), {provider_, &detail::CastTo<Service, Impl>, &typeid(Service)}});
        return *this;
    }

private:
    std::function<void(detail::PendingEntry)> add_;
    std::shared_ptr<detail::Provider> provider_;
};

// The registration calls shared by the container and its builder. A later
// registration of the same service type replaces the earlier one.
//
// Types the container constructs itself may take std::shared_ptr<T> parameters
// (each resolved from the container) or a Container&; anything else needs a
// factory.
template <typename Derived>
class Registrar {
public:
    // A type under its own type or, with two arguments, an implementation under
    // a service type. A new object for every resolution.
    template <typename Service, typename Impl = Service>
    Registration<Impl> Register() {
        return AddType<Service, Impl>(Lifetime::PerResolve);
    }

    // As Register, but one object per container, made on first resolution.
    template <typename Service, typename Impl = Service>
    Registration<Impl> RegisterSingle() {
        return AddType<Service, Impl>(Lifetime::Single);
    }

    // An existing object serves the service type for the container's life.
    template <typename Service, typename Impl>
    Registration<Impl> RegisterInstance(std::shared_ptr<Impl> instance) {
        static_assert(std::is_convertible_v<Impl*, Service*>, "the instance does not derive from the service");
        if (!instance) throw std::invalid_argument("RegisterInstance: null instance for " + TypeName(typeid(Service)));
        Registration<Impl> registration(AddFunction(), detail::Provider::ForInstance(std::move(instance)));
        registration.template As<Service>();
        return registration;
    }
    template <typename Impl>
    Registration<Impl> RegisterInstance(std::shared_ptr<Impl> instance) {
        return RegisterInstance<Impl, Impl>(std::move(instance));
    }

    // A function that receives the container makes the object: for every
    // resolution, or (RegisterSingleFactory) once.
    template <typename Service, typename Factory>
    Registration<Service> RegisterFactory(Factory factory) {
        return AddFactory<Service>(std::move(factory), Lifetime::PerResolve);
    }
    template <typename Service, typename Factory>
    Registration<Service> RegisterSingleFactory(Factory factory) {
        return AddFactory<Service>(std::move(factory), Lifetime::Single);
    }

private:
    std::function<void(detail::PendingEntry)> AddFunction() {
        return [self = static_cast<Derived*>(this)](detail::PendingEntry entry) { self->Add(std::move(entry)); };
    }

    template <typename Service, typename Impl>
    Registration<Impl> AddType(Lifetime lifetime) {
        static_assert(!std::is_abstract_v<Impl>, "register an implementation for an abstract service type");
        auto provider = std::make_shared<detail::Provider>(&detail::Construct<Impl>, lifetime);
        Registration<Impl> registration(AddFunction(), std::move(provider));
        registration.template As<Service>();
        return registration;
    }

    template <typename Service, typename Factory>
    Registration<Service> AddFactory(Factory factory, Lifetime lifetime) {
        static_assert(std::is_invocable_v<Factory&, Container&>, "a factory takes the container (Container&)");
        auto create = [factory = std::move(factory)](Container& container) -> std::shared_ptr<void> {
            std::shared_ptr<Service> object = factory(container);
            if (!object)
                throw ResolutionError(typeid(Service),
                                      "The factory for " + TypeName(typeid(Service)) + " returned no object");
            return object;
        };
        Registration<Service> registration(AddFunction(),
                                           std::make_shared<detail::Provider>(std::move(create), lifetime));
        registration.template As<Service>();
        return registration;
    }
};

// The dependency container. Registration may go on after the container is in
// use (Update adds a builder's registrations in one step); resolution is
// thread-safe, and a single instance is created once even when several threads
// ask for it at the same time.
class Container : public Registrar<Container> {
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // The object registered for T. Throws ResolutionError naming T when T has no
    // registration; an exception of a constructor or factory propagates as is.
    template <typename T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(Resolve(typeid(T)));
    }

    // The same for a type known only at run time; the pointer points to an
    // object of that type.
    std::shared_ptr<void> Resolve(const std::type_info& type);

    // As Resolve, but null when T has no registration.
    template <typename T>
    std::shared_ptr<T> TryResolve() {
        return std::static_pointer_cast<T>(TryResolve(typeid(T)));
    }
    std::shared_ptr<void> TryResolve(const std::type_info& type);

    template <typename T>
    bool IsRegistered() const {
        return IsRegistered(typeid(T));
    }
    bool IsRegistered(const std::type_info& type) const;

    // Every service type with a registration, in no particular order (each
    // once, also when several serve one registration).
    std::vector<std::reference_wrapper<const std::type_info>> RegisteredTypes() const;

    // Adds the builder's registrations, in their order, to this container.
    // Earlier registrations and single instances already made stay; a service
    // type registered again is served by the new registration from now on.
    void Update(const ContainerBuilder& builder);

private:
    friend class Registrar<Container>;
    void Add(detail::PendingEntry entry);
    bool Find(const std::type_info& type, detail::Entry& entry) const;

    mutable std::shared_mutex mutex_;
    std::unordered_map<std::type_index, detail::Entry> entries_;
};

// Collects registrations to build a new container or to update one in use.
class ContainerBuilder : public Registrar<ContainerBuilder> {
public:
    ContainerBuilder() = default;
    ContainerBuilder(const ContainerBuilder&) = delete;
    ContainerBuilder& operator=(const ContainerBuilder&) = delete;

    std::shared_ptr<Container> Build() const;

private:
    friend class Registrar<ContainerBuilder>;
    friend class Container;
    void Add(detail::PendingEntry entry) { pending_.push_back(std::move(entry)); }

    std::vector<detail::PendingEntry> pending_;
};

template <typename T>
detail::AutoArgument::operator std::shared_ptr<T>() const {
    return container->Resolve<T>();
}

}  // namespace toolkit
