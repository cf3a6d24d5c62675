/*
 * Times the container in four cases: an interface registered as a single instance, the same
 * interface registered per resolve, a type with two constructor arguments, and a type that was not
 * registered. Each benchmark fills a container of its own before the timed loop, so registration
 * is not measured.
 */
#include <benchmark/benchmark.h>

#include "toolkit/di/Container.h"

namespace container_bench {

struct IService {
    virtual ~IService() = default;
    virtual int Value() const = 0;
};
struct Service : IService {
    int Value() const override { return 1; }
};
struct Settings {};
struct Page {
    Page(std::shared_ptr<Settings> settings, std::shared_ptr<IService> service)
        : settings(std::move(settings)), service(std::move(service)) {}
    std::shared_ptr<Settings> settings;
    std::shared_ptr<IService> service;
};

void BM_ResolveSingleInstance(benchmark::State& state) {
    toolkit::Container container;
    container.RegisterSingle<IService, Service>();
    for (auto _ : state) benchmark::DoNotOptimize(container.Resolve<IService>());
}
// Runs with 1, 2 and 4 threads. The container is a local of the function, so each thread resolves
// from its own.
BENCHMARK(BM_ResolveSingleInstance)->ThreadRange(1, 4);

void BM_ResolvePerResolutionType(benchmark::State& state) {
    toolkit::Container container;
    container.Register<IService, Service>();
    for (auto _ : state) benchmark::DoNotOptimize(container.Resolve<IService>());
}
BENCHMARK(BM_ResolvePerResolutionType);

// A page-like type whose two constructor arguments come from the container.
void BM_ResolveWithTwoDependencies(benchmark::State& state) {
    toolkit::Container container;
    container.RegisterSingle<Settings>();
    container.RegisterSingle<IService, Service>();
    container.Register<Page>();
    for (auto _ : state) benchmark::DoNotOptimize(container.Resolve<Page>());
}
BENCHMARK(BM_ResolveWithTwoDependencies);

// The container stays empty, so each lookup is a miss, asked for through TryResolve.
void BM_ResolveMissing(benchmark::State& state) {
    toolkit::Container container;
    for (auto _ : state) benchmark::DoNotOptimize(container.TryResolve<IService>());
}
BENCHMARK(BM_ResolveMissing);

}  // namespace container_bench
