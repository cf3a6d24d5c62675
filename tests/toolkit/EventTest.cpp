/*
 * Exercises an event whose Subscribe returns a handle, whose Raise calls the current handlers and
 * whose Unsubscribe takes the handle back. The cases cover call order, handlers that change the
 * subscriptions while being called, and use from several threads at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/data/Event.h"

namespace {

using toolkit::Event;

TEST(EventTest, RaiseCallsSubscribersInOrderUntilUnsubscribed) {
    Event<const std::string&, int> event;
    std::vector<std::string> calls;
    auto first =
        event.Subscribe([&](const std::string& text, int n) { calls.push_back("a:" + text + std::to_string(n)); });
    auto second =
        event.Subscribe([&](const std::string& text, int n) { calls.push_back("b:" + text + std::to_string(n)); });
    EXPECT_NE(first, second);

    event.Raise("x", 1);
    EXPECT_TRUE(event.Unsubscribe(first));
    EXPECT_FALSE(event.Unsubscribe(first));
    event.Raise("y", 2);
    EXPECT_TRUE(event.Unsubscribe(second));
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise("z", 3);

    EXPECT_EQ(calls, (std::vector<std::string>{"a:x1", "b:x1", "b:y2"}));
}

TEST(EventTest, HandlersMayChangeSubscriptionsWhileRaised) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the lambda and captured by reference, because Subscribe returns the handle
    // only after the lambda exists; the handler reads it later, during Raise.
    Event<>::Handle once = 0;
    once = event.Subscribe([&] {
        calls.push_back("once");
        event.Unsubscribe(once);
        event.Subscribe([&] { calls.push_back("added"); });
    });
    event.Subscribe([&] { calls.push_back("always"); });

    event.Raise();  // the snapshot: the new handler waits for the next raise
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always", "always", "added"}));
}

TEST(EventTest, SubscribeAndRaiseFromManyThreads) {
    Event<int> event;
    // Atomic because one thread's Raise may call a handler that another thread subscribed. Such
    // extra calls also make the total vary, so only the minimum of 4 x 200 = 800 is checked.
    std::atomic<long> total{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto handle = event.Subscribe([&](int n) { total += n; });
                event.Raise(1);
                event.Unsubscribe(handle);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_GE(total.load(), 800);  // every raise reaches at least its own handler
    EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
