#pragma once

#include <QMetaObject>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace brevinkart {

// A value stored under a key that cannot be read back as the asked type (a
// corrupt or foreign row). The message names the key and the reader's reason.
class StoredValueError : public std::runtime_error {
public:
    StoredValueError(const QString& key, const QString& typeName, const QString& reason)
        : std::runtime_error(QStringLiteral("The value stored under the key \"%1\" cannot be read as %2: %3")
                                 .arg(key, typeName, reason)
                                 .toStdString()),
          key_(key) {}
    const QString& Key() const { return key_; }

private:
    QString key_;
};

namespace stored_value {

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Numbers, flags and enums always have a value; everything else (records,
// pointers, texts) can be absent.
template <typename T>
inline constexpr bool kIsPlainValue = std::is_arithmetic_v<T> || std::is_enum_v<T>;

// The value to hand to a text serializer. A record that names its own
// concrete meta-object (a settings value held as its base type) is written as
// that concrete type, so its run-time type decides the text.
template <typename T>
QVariant ToVariant(const T& value) {
    if constexpr (IsSharedPtr<T>::value) {
        if constexpr (requires { value->MetaObject(); }) {
            if (value) return QVariant(value->MetaObject()->metaType(), dynamic_cast<const void*>(value.get()));
        }
    } else if constexpr (requires { value.MetaObject(); }) {
        return QVariant(value.MetaObject()->metaType(), dynamic_cast<const void*>(&value));
    }
    return QVariant::fromValue(value);
}

// An invalid variant (nothing stored) gives the default of T.
template <typename T>
T FromVariant(const QVariant& value) {
    if (!value.isValid()) return T{};
    return value.template value<T>();
}

// Whether a value read back counts as "nothing": a null pointer, an empty
// optional, a null text.
template <typename T>
bool IsNull(const T& value) {
    if constexpr (IsSharedPtr<T>::value) {
        return !value;
    } else if constexpr (IsOptional<T>::value) {
        return !value.has_value();
    } else if constexpr (std::is_same_v<T, QString>) {
        return value.isNull();
    } else {
        return false;
    }
}

}  // namespace stored_value

}  // namespace brevinkart
