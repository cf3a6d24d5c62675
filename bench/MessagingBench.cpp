/*
 * Times sending through the static MessagingCenter, with 1 and 100 subscribers and with none, and
 * raising a local Event with 100 handlers. The handlers add the received value to a local counter,
 * which is handed to DoNotOptimize after the loop so that their work counts as used.
 */
#include <benchmark/benchmark.h>

#include <QObject>
#include <memory>
#include <vector>

#include "toolkit/data/Event.h"
#include "toolkit/messaging/MessagingCenter.h"

namespace messaging_bench {

using toolkit::MessagingCenter;

void BM_SendToSubscribers(benchmark::State& state) {
    const QString key = QStringLiteral("bench.send");
    // Held by pointer, so that each subscriber keeps its address while the vector grows.
    std::vector<std::unique_ptr<QObject>> subscribers;
    long received = 0;
    for (int i = 0; i < state.range(0); ++i) {
        subscribers.push_back(std::make_unique<QObject>());
        MessagingCenter::Subscribe<int>(subscribers.back().get(), key,
                                        [&received](QObject*, const int& value) { received += value; });
    }
    QObject sender;
    for (auto _ : state) MessagingCenter::Send(&sender, key, 1);
    benchmark::DoNotOptimize(received);
    // The handlers refer to the local counter, so they are removed before it goes out of scope.
    for (auto& subscriber : subscribers) MessagingCenter::Unsubscribe(subscriber.get(), key);
    // Counts deliveries, not sends: 1,000 iterations with 100 subscribers make 100,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SendToSubscribers)->Arg(1)->Arg(100);

void BM_SendWithoutSubscribers(benchmark::State& state) {
    QObject sender;
    for (auto _ : state) MessagingCenter::Send(&sender, QStringLiteral("bench.nobody"), true);
}
BENCHMARK(BM_SendWithoutSubscribers);

void BM_EventRaiseTo100Handlers(benchmark::State& state) {
    toolkit::Event<int> event;
    long received = 0;
    for (int i = 0; i < 100; ++i) event.Subscribe([&received](int value) { received += value; });
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(received);
}
BENCHMARK(BM_EventRaiseTo100Handlers);

}  // namespace messaging_bench
