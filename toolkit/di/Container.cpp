/*
 * Resolves services by type and keeps their registrations. Resolve and TryResolve copy the entry
 * out of the map, ask its Provider for the object and cast the result to the service type. The
 * Provider either creates anew or hands out its single instance, and creation may come back into
 * the container for dependencies. Two kinds of lock are at work: the container's guards the map,
 * each provider's guards the making of its single instance.
 */
#include "toolkit/di/Container.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace toolkit {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is released with free; freeing null
    // after a failure does nothing.
    std::free(demangled);
    return name;
}

ResolutionError::ResolutionError(const std::type_info& serviceType, const std::string& message)
    : std::logic_error(message), serviceType_(&serviceType) {}

namespace detail {

namespace {

// The providers this thread is creating right now, innermost last: a provider
// met again is a dependency cycle, which would otherwise recurse until the stack
// runs out (or deadlock on a single instance's lock).
thread_local std::vector<const Provider*> creating;

struct CreatingScope {
    explicit CreatingScope(const Provider* provider) { creating.push_back(provider); }
    ~CreatingScope() { creating.pop_back(); }
};

}  // namespace

std::shared_ptr<Provider> Provider::ForInstance(std::shared_ptr<void> instance) {
    // The empty Create marks a given instance for CopyForContainer. It is not called, since
    // created_ is already set and Get returns the stored object first.
    auto provider = std::make_shared<Provider>(Create{}, Lifetime::Single);
    provider->instance_ = std::move(instance);
    provider->created_.store(true, std::memory_order_release);
    return provider;
}

std::shared_ptr<Provider> Provider::CopyForContainer() const {
    if (!create_) return ForInstance(instance_);
    return std::make_shared<Provider>(create_, lifetime_);
}

std::shared_ptr<void> Provider::Get(Container& container, const std::type_info& serviceType) {
    if (lifetime_ == Lifetime::PerResolve) return CreateGuarded(container, serviceType);
    // The acquire pairs with the release store made after instance_ is written, so a thread that
    // sees true also sees the finished object without locking.
    if (created_.load(std::memory_order_acquire)) return instance_;
    // A cycle through a single instance would block on its own lock below.
    if (std::find(creating.begin(), creating.end(), this) != creating.end()) {
        // This provider is already in the list, so the call throws the cycle error.
        return CreateGuarded(container, serviceType);
    }
    std::lock_guard lock(mutex_);
    // Checked again under the lock, since another thread may have made the object while this one
    // waited. If creation throws, the flag stays false and the next call tries again.
    if (!created_.load(std::memory_order_relaxed)) {
        instance_ = CreateGuarded(container, serviceType);
        created_.store(true, std::memory_order_release);
    }
    return instance_;
}

std::shared_ptr<void> Provider::CreateGuarded(Container& container, const std::type_info& serviceType) {
    // If A needs B and B needs A, the list holds A, B when A is asked for again, and the search
    // finds it.
    if (std::find(creating.begin(), creating.end(), this) != creating.end()) {
        throw ResolutionError(serviceType,
                              "Cannot resolve " + TypeName(serviceType) + ": its dependencies lead back to itself");
    }
    CreatingScope scope(this);
    return create_(container);
}

}  // namespace detail

std::shared_ptr<void> Container::Resolve(const std::type_info& type) {
    detail::Entry entry;
    if (!Find(type, entry)) {
        throw ResolutionError(type, "No registration for " + TypeName(type) + " in the container");
    }
    // Find has released the map's lock by now, so a constructor or factory can resolve from the
    // container or register with it. The copied entry keeps the provider alive even if it is
    // replaced meanwhile.
    return entry.cast(entry.provider->Get(*this, type));
}

std::shared_ptr<void> Container::TryResolve(const std::type_info& type) {
    detail::Entry entry;
    if (!Find(type, entry)) return nullptr;
    return entry.cast(entry.provider->Get(*this, type));
}

bool Container::IsRegistered(const std::type_info& type) const {
    std::shared_lock lock(mutex_);
    return entries_.count(type) != 0;
}

std::vector<std::reference_wrapper<const std::type_info>> Container::RegisteredTypes() const {
    std::shared_lock lock(mutex_);
    std::vector<std::reference_wrapper<const std::type_info>> types;
    types.reserve(entries_.size());
    // The key is a type_index, which does not give back its type_info, so the entry carries a
    // pointer to it.
    for (const auto& [type, entry] : entries_) types.push_back(*entry.service);
    return types;
}

bool Container::Find(const std::type_info& type, detail::Entry& entry) const {
    std::shared_lock lock(mutex_);
    auto found = entries_.find(type);
    if (found == entries_.end()) return false;
    entry = found->second;
    return true;
}

void Container::Add(detail::PendingEntry entry) {
    std::unique_lock lock(mutex_);
    entries_.insert_or_assign(entry.service, std::move(entry.entry));
}

void Container::Update(const ContainerBuilder& builder) {
    // Each container gets its own copy of a registration, so a builder used
    // twice does not make two containers share single instances; service types
    // that shared one registration in the builder share the copy.
    std::unordered_map<const detail::Provider*, std::shared_ptr<detail::Provider>> copies;
    std::vector<detail::PendingEntry> entries;
    for (const auto& pending : builder.pending_) {
        // One registration serving two interfaces gives two pending entries with the same
        // provider: the first makes the copy, the second finds it.
        auto& copy = copies[pending.entry.provider.get()];
        if (!copy) copy = pending.entry.provider->CopyForContainer();
        entries.push_back({pending.service, {copy, pending.entry.cast, pending.entry.service}});
    }
    // Taken once for the whole batch, so a concurrent lookup sees either none or all of the new
    // registrations.
    std::unique_lock lock(mutex_);
    for (auto& entry : entries) entries_.insert_or_assign(entry.service, std::move(entry.entry));
}

std::shared_ptr<Container> ContainerBuilder::Build() const {
    auto container = std::make_shared<Container>();
    container->Update(*this);
    return container;
}

}  // namespace toolkit
