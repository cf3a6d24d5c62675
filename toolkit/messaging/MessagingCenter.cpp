/*
 * Keeps one process-wide table from key text to subscriptions and calls the matching callbacks
 * when a message is sent. The header's templates reduce payloads to a type and an untyped pointer;
 * here the type is compared before a callback may cast that pointer back. One mutex guards the
 * table, but callbacks run after it is released, on a copied list of shared subscriptions. A
 * callback can therefore subscribe, unsubscribe or send again without deadlocking.
 */
#include "toolkit/messaging/MessagingCenter.h"

#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "toolkit/di/Container.h"

namespace toolkit {

namespace {

Q_LOGGING_CATEGORY(lcMessaging, "brevinkart.toolkit.messaging")

struct Subscription {
    Subscription(QObject* subscriber, const std::type_info& argsType,
                 std::function<void(QObject*, const void*)> callback, QObject* source)
        : subscriber(subscriber),
          subscriberAddress(subscriber),
          argsType(argsType),
          callback(std::move(callback)),
          filtered(source != nullptr),
          source(source) {}

    QPointer<QObject> subscriber;
    // Only compared in RemoveSubscriptions, never dereferenced, so a stale address does no harm.
    const QObject* subscriberAddress;
    std::type_index argsType;
    std::function<void(QObject*, const void*)> callback;
    // Remembers that a source was named. The QPointer alone turns null once the source is
    // destroyed, and the subscription would then look like one open to every sender.
    bool filtered;
    QPointer<QObject> source;
    // Cleared on unsubscribe, so a message already being delivered skips it.
    mutable std::atomic<bool> active{true};
};

struct Registry {
    std::mutex mutex;
    QHash<QString, std::vector<std::shared_ptr<const Subscription>>> byMessage;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The caller must hold the registry's mutex.
void PruneDestroyed(std::vector<std::shared_ptr<const Subscription>>& list) {
    std::erase_if(list, [](const auto& subscription) { return subscription->subscriber.isNull(); });
}

}  // namespace

void MessagingCenter::AddSubscription(QObject* subscriber, const QString& message, const std::type_info& argsType,
                                      ErasedCallback callback, QObject* source) {
    if (!subscriber) throw std::invalid_argument("MessagingCenter::Subscribe: no subscriber");
    if (!callback) throw std::invalid_argument("MessagingCenter::Subscribe: no callback");
    // Nothing checks for duplicates: subscribing twice under one key gives two calls per message.
    auto subscription = std::make_shared<const Subscription>(subscriber, argsType, std::move(callback), source);
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto& list = registry.byMessage[message];
    PruneDestroyed(list);
    list.push_back(std::move(subscription));
}

void MessagingCenter::Unsubscribe(QObject* subscriber, const QString& message) {
    RemoveSubscriptions(subscriber, message, nullptr);
}

void MessagingCenter::RemoveSubscriptions(QObject* subscriber, const QString& message, const std::type_info* argsType) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.byMessage.find(message);
    if (found == registry.byMessage.end()) return;
    auto& list = found.value();
    std::erase_if(list, [&](const auto& subscription) {
        const bool remove =
            subscription->subscriber.isNull() || (subscription->subscriberAddress == subscriber &&
                                                  (!argsType || subscription->argsType == std::type_index(*argsType)));
        // Deliver may hold this same subscription in its copied list, where erasing it here has no
        // effect; the shared flag does reach it.
        if (remove) subscription->active.store(false);
        return remove;
    });
    if (list.empty()) registry.byMessage.erase(found);
}

void MessagingCenter::Deliver(QObject* sender, const QString& message, const std::type_info& argsType,
                              const void* args) {
    const std::type_index type(argsType);
    std::vector<std::shared_ptr<const Subscription>> matching;
    bool otherPayloadTypes = false;
    {
        auto& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        auto found = registry.byMessage.find(message);
        if (found == registry.byMessage.end()) return;
        auto& list = found.value();
        PruneDestroyed(list);
        for (const auto& subscription : list) {
            // The exact type must match because the callback casts the payload pointer without a
            // check. An int sent to a bool subscriber stops here and only sets the flag for the
            // warning.
            if (subscription->argsType != type) {
                otherPayloadTypes = true;
                continue;
            }
            // The null test is needed besides the comparison: with a destroyed source and a null
            // sender, both pointers would be null and compare equal.
            if (subscription->filtered && (subscription->source.isNull() || subscription->source.data() != sender)) {
                continue;
            }
            matching.push_back(subscription);
        }
    }
    if (matching.empty() && otherPayloadTypes) {
        // Almost always a mismatch between sender and subscriber (int sent, bool
        // expected); say so instead of dropping it without a trace.
        qCWarning(lcMessaging).noquote() << "Message" << message << "with payload type"
                                         << QString::fromStdString(TypeName(argsType))
                                         << "has subscribers, but none for that payload type";
    }
    // The subscribers as they were when the message was sent; one destroyed by
    // or unsubscribed by an earlier callback is skipped.
    for (const auto& subscription : matching) {
        // Both conditions are tested just before each call, not once for the list, because the
        // previous callback may have changed them.
        if (subscription->active.load() && !subscription->subscriber.isNull()) subscription->callback(sender, args);
    }
}

}  // namespace toolkit
