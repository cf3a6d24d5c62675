#pragma once

#include <QString>
#include <cmath>
#include <type_traits>
#include <utility>

namespace toolkit {

// Whether a property's stored value equals a new one: the default equality of
// T, except that a null text differs from an empty one (setting null to "" is
// a change) and NaN equals NaN (so a NaN field set to NaN again is no change).
template <typename T>
bool SamePropertyValue(const T& current, const T& value) {
    if constexpr (std::is_same_v<T, QString>) {
        return current.isNull() == value.isNull() && current == value;
    } else if constexpr (std::is_floating_point_v<T>) {
        return current == value || (std::isnan(current) && std::isnan(value));
    } else {
        return current == value;
    }
}

// The setter of a notifying property of a QObject: when `value` differs from
// `field`, stores it and emits `changed`, the property's NOTIFY signal, on
// `sender`. Returns whether the value changed.
//   void Page::SetTitle(const QString& title) { toolkit::SetProperty(this, title_, title, &Page::TitleChanged); }
// Naming the signal, not the property's name as text, lets the compiler catch
// a misspelling.
template <typename Sender, typename Owner, typename T, typename V>
bool SetProperty(Sender* sender, T& field, V&& value, void (Owner::*changed)()) {
    static_assert(std::is_base_of_v<Owner, Sender>, "the signal must belong to the sender's class or a base of it");
    if (SamePropertyValue<T>(field, value)) return false;
    field = std::forward<V>(value);
    (static_cast<Owner*>(sender)->*changed)();
    return true;
}

}  // namespace toolkit
