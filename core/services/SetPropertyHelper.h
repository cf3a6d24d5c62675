#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <type_traits>
#include <utility>

#include "core/services/IDirtyTracking.h"
#include "toolkit/data/PropertySetter.h"

// The name of a property, checked by the compiler: `BREVINKART_PROPERTY_NAME(StoreItem, Name)`
// yields "Name" and fails to compile when StoreItem has no member Name. This
// takes the place of naming a property by a member expression.
#define BREVINKART_PROPERTY_NAME(Type, Member) ((void)sizeof(&Type::Member), QStringLiteral(#Member))

namespace brevinkart {

// The compare, store and notify routine behind the observable bases, usable
// by any class that keeps its own change handlers.
class SetPropertyHelper {
public:
    // The default equality of T, except that a null text differs from an
    // empty one (setting null to "" is a change) and NaN equals NaN (so a NaN
    // field set to NaN again is no change).
    template <typename T>
    static bool AreEqual(const T& current, const T& value) {
        return toolkit::SamePropertyValue<T>(current, value);
    }

    // When `value` differs from `field`: stores it, sets IsDirty on a sender
    // that implements IDirtyTracking, then calls `handlers(sender, name)` when
    // handlers is set (a callable that converts to true, e.g. std::function).
    // Returns whether the value changed. Equal values change nothing.
    // A handler's exception propagates; the value is stored by then.
    template <typename Handlers, typename Sender, typename T, typename V>
    static bool SetProperty(const Handlers& handlers, Sender* sender, T& field, V&& value, const QString& name) {
        if (AreEqual<T>(field, value)) return false;
        field = std::forward<V>(value);
        if constexpr (std::is_polymorphic_v<Sender>) {
            if (auto* tracking = dynamic_cast<IDirtyTracking*>(sender)) tracking->SetIsDirty(true);
        }
        if (static_cast<bool>(handlers)) handlers(sender, name);
        return true;
    }

    // Emits the NOTIFY signal of the property called `name` on `object`, so
    // that QML bindings follow. The QML name of a property may be the name
    // with its first letter lowered (`IsBusy` -> `isBusy`). NOTIFY signals
    // take no arguments. A null or empty name means every property changed.
    static void EmitNotifySignal(QObject* object, const QString& name);

    // The name under which a change of the property whose NOTIFY signal is
    // `changed` is announced: the name of that property of `object` with its
    // first letter upper-case, which is its C++ name (`isBusy` -> `IsBusy`).
    // Looked up once per class and signal. Throws std::logic_error when
    // `changed` is not the NOTIFY signal of exactly one property of `object`.
    template <typename Owner>
    static QString NotifiedPropertyName(const QObject& object, void (Owner::*changed)()) {
        return NotifiedPropertyName(object, QMetaMethod::fromSignal(changed));
    }
    static QString NotifiedPropertyName(const QObject& object, const QMetaMethod& changed);
};

}  // namespace brevinkart
