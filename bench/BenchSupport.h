#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>

// What the benchmarks share with the program's main (BenchMain.cpp).
//
// Every benchmark runs in one program with a QGuiApplication on the offscreen
// platform with the software renderer. A benchmark makes what it needs (services,
// an application object and its window) in its own function, around its timed
// loop, and drops it before it returns: only one application object and one set
// of registered services may exist at a time.
namespace benchsupport {

// True in the build's smoke run (BREVINKART_BENCH_SMOKE set, as ctest does):
// each benchmark runs once to show that it starts and finishes; its times mean
// nothing there.
bool SmokeRun();

// `count` iterations, or one in the smoke run.
inline int64_t Iterations(int64_t count) { return SmokeRun() ? 1 : count; }

// Runs a benchmark for at least `Seconds`, or once in the smoke run:
// `BENCHMARK(X)->Apply(benchsupport::ForAtLeast<2>)`.
template <int Seconds>
void ForAtLeast(benchmark::internal::Benchmark* benchmark) {
    if (SmokeRun())
        benchmark->Iterations(1);
    else
        benchmark->MinTime(Seconds);
}

// Runs the event loop until `condition` holds, as the app's own loop would:
// asleep until an event comes, never in steps of a sleep that would be timed
// with the work. False when `limit` passed first (a bound on a hang, not a
// judgement of speed).
bool SpinUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(120));

// A way of running this program as a child process that a benchmark starts
// (`--bench-child=<name> ...`): `run` gets the arguments after the option's own
// and never returns. Registered at static initialisation.
using ChildMain = void (*)(int argc, char** argv);
bool RegisterChildMode(const char* name, ChildMain run);

}  // namespace benchsupport
