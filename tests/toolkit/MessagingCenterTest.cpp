/*
 * Checks how MessagingCenter matches messages by key, payload type and optional source, and when a
 * subscription stops taking effect. Callbacks note their calls in a local vector or counter, which
 * is compared right after Send, so delivery is expected to be finished when Send returns. Two
 * tests change the subscriptions from inside a callback, where the order of subscribing decides
 * who runs first. Callbacks capture test locals by reference, so a key must not be sent again
 * after its test.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <memory>
#include <vector>

#include "toolkit/messaging/MessagingCenter.h"

namespace {

using toolkit::MessagingCenter;

// The hub is process-wide: each test uses keys of its own.
TEST(MessagingCenterTest, DeliversByKeyAndPayloadType) {
    QObject subscriber;
    QObject sender;
    std::vector<QString> calls;
    MessagingCenter::Subscribe(&subscriber, "m1.plain", [&](QObject* from) {
        calls.push_back(from == &sender ? "plain from sender" : "plain from other");
    });
    MessagingCenter::Subscribe<int>(
        &subscriber, "m1.kind", [&](QObject*, const int& kind) { calls.push_back("kind " + QString::number(kind)); });
    MessagingCenter::Subscribe<QString>(&subscriber, "m1.text",
                                        [&](QObject*, const QString& text) { calls.push_back("text " + text); });

    MessagingCenter::Send(&sender, "m1.plain");
    MessagingCenter::Send(&sender, "m1.kind", 3);
    // The literal is a char array, yet it must reach the subscriber that asked for a QString.
    MessagingCenter::Send(&sender, "m1.text", "4006381333931");
    MessagingCenter::Send(&sender, "m1.kind", true);  // payload of another type: not delivered
    MessagingCenter::Send(&sender, "m1.nobody", 4);   // no subscriber: dropped
    // Comparing the whole vector covers the order of delivery and also shows that the last two
    // messages reached nobody.
    EXPECT_EQ(calls, (std::vector<QString>{"plain from sender", "kind 3", "text 4006381333931"}));

    MessagingCenter::Unsubscribe(&subscriber, "m1.plain");
    // The payload type is named again because it is part of what identifies the subscription. The
    // one for m1.text is left in place, so "again" must still arrive below.
    MessagingCenter::Unsubscribe<int>(&subscriber, "m1.kind");
    calls.clear();
    MessagingCenter::Send(&sender, "m1.plain");
    MessagingCenter::Send(&sender, "m1.kind", 3);
    MessagingCenter::Send(&sender, "m1.text", "again");
    EXPECT_EQ(calls, (std::vector<QString>{"text again"}));
    MessagingCenter::Unsubscribe(&subscriber, "m1.text");
}

TEST(MessagingCenterTest, SourceFilterAcceptsOnlyThatSender) {
    QObject subscriber;
    QObject wanted;
    QObject other;
    std::vector<QObject*> senders;
    MessagingCenter::Subscribe<bool>(
        &subscriber, "m2.flag", [&](QObject* from, bool) { senders.push_back(from); }, &wanted);
    MessagingCenter::Send(&other, "m2.flag", true);
    // Sends false, the opposite of the other sender's value, so the filter must look at the sender
    // and not at the payload.
    MessagingCenter::Send(&wanted, "m2.flag", false);
    EXPECT_EQ(senders, std::vector<QObject*>{&wanted});
    MessagingCenter::Unsubscribe(&subscriber, "m2.flag");
}

TEST(MessagingCenterTest, DestroyedSubscriberIsNeverCalled) {
    QObject sender;
    int calls = 0;
    auto subscriber = std::make_unique<QObject>();
    MessagingCenter::Subscribe(subscriber.get(), "m3.gone", [&calls, s = subscriber.get()](QObject*) {
        ++calls;
        s->setObjectName("touched");  // would be a use after free once destroyed
    });
    MessagingCenter::Send(&sender, "m3.gone");
    subscriber.reset();
    MessagingCenter::Send(&sender, "m3.gone");
    EXPECT_EQ(calls, 1);

    // Destroyed by an earlier subscriber of the same message, mid-delivery.
    auto victim = std::make_unique<QObject>();
    QObject killer;
    std::vector<QString> order;
    MessagingCenter::Subscribe(&killer, "m3.midway", [&](QObject*) {
        order.push_back("killer");
        victim.reset();
    });
    // Captures the raw pointer, because the callback would otherwise see the unique_ptr that
    // killer has already emptied.
    MessagingCenter::Subscribe(victim.get(), "m3.midway", [&order, v = victim.get()](QObject*) {
        order.push_back("victim");
        v->setObjectName("touched");
    });
    MessagingCenter::Send(&sender, "m3.midway");
    EXPECT_EQ(order, std::vector<QString>{"killer"});
    MessagingCenter::Unsubscribe(&killer, "m3.midway");
}

TEST(MessagingCenterTest, UnsubscribedDuringDeliveryIsSkipped) {
    QObject sender;
    // Stays alive throughout, so it must be skipped because its subscription was removed, not
    // because the object is gone.
    QObject page;
    QObject owner;
    std::vector<QString> calls;
    MessagingCenter::Subscribe(&owner, "m4.leave", [&](QObject*) {
        calls.push_back("owner");
        MessagingCenter::Unsubscribe(&page, "m4.leave");
    });
    MessagingCenter::Subscribe(&page, "m4.leave", [&](QObject*) { calls.push_back("page"); });
    MessagingCenter::Send(&sender, "m4.leave");
    EXPECT_EQ(calls, std::vector<QString>{"owner"});
    MessagingCenter::Unsubscribe(&owner, "m4.leave");
}

}  // namespace
