#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace toolkit {

// Keyed messages between parts that hold no reference to one another. A sender
// sends under a key text, with or without a payload; every subscriber of that
// key (and payload type) is called synchronously on the sending thread.
//
// Subscribers are QObjects and are tracked: one that is destroyed is never
// called again, even without unsubscribing. A subscription may name a source,
// and then only messages of that sender reach it. A payload is delivered to
// subscriptions of exactly its type (Subscribe<bool> receives Send(..., true));
// name the type where the argument's own type differs from the subscribers'
// (Send<QObject*>(this, key, item), Send<int>(this, key, kind)). A message
// whose key has subscribers of other payload types only is logged as a warning.
//   MessagingCenter::Subscribe<int>(this, Keys::Navigate, [this](QObject*, int kind) { Show(kind); });
//   MessagingCenter::Send(this, Keys::Navigate, 3);
class MessagingCenter {
public:
    MessagingCenter() = delete;

    using Callback = std::function<void(QObject* sender)>;
    template <typename TArgs>
    using CallbackWith = std::function<void(QObject* sender, const TArgs& args)>;

    static void Subscribe(QObject* subscriber, const QString& message, Callback callback, QObject* source = nullptr) {
        AddSubscription(subscriber, message, typeid(void), Erase(std::move(callback)), source);
    }

    template <typename TArgs>
    static void Subscribe(QObject* subscriber, const QString& message, CallbackWith<TArgs> callback,
                          QObject* source = nullptr) {
        AddSubscription(subscriber, message, typeid(TArgs), Erase<TArgs>(std::move(callback)), source);
    }

    static void Send(QObject* sender, const QString& message) { Deliver(sender, message, typeid(void), nullptr); }

    template <typename TArgs>
    static void Send(QObject* sender, const QString& message, const TArgs& args) {
        Deliver(sender, message, typeid(TArgs), &args);
    }
    // A text literal is sent as a QString, to match Subscribe<QString>.
    static void Send(QObject* sender, const QString& message, const char* text) {
        Send<QString>(sender, message, QString::fromUtf8(text));
    }

    // Removes every subscription of the subscriber under the key, whatever its
    // payload type. Unsubscribe<TArgs> removes only those of that payload type.
    static void Unsubscribe(QObject* subscriber, const QString& message);
    template <typename TArgs>
    static void Unsubscribe(QObject* subscriber, const QString& message) {
        RemoveSubscriptions(subscriber, message, &typeid(TArgs));
    }

private:
    // Receives the sender and a pointer to the payload (null without one).
    using ErasedCallback = std::function<void(QObject*, const void*)>;

    static ErasedCallback Erase(Callback callback) {
        if (!callback) return {};
        return [callback = std::move(callback)](QObject* sender, const void*) { callback(sender); };
    }
    template <typename TArgs>
    static ErasedCallback Erase(CallbackWith<TArgs> callback) {
        if (!callback) return {};
        return [callback = std::move(callback)](QObject* sender, const void* args) {
            callback(sender, *static_cast<const TArgs*>(args));
        };
    }

    static void AddSubscription(QObject* subscriber, const QString& message, const std::type_info& argsType,
                                ErasedCallback callback, QObject* source);
    static void RemoveSubscriptions(QObject* subscriber, const QString& message, const std::type_info* argsType);
    static void Deliver(QObject* sender, const QString& message, const std::type_info& argsType, const void* args);
};

}  // namespace toolkit
