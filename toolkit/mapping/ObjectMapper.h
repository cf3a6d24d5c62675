#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <map>
#include <shared_mutex>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace toolkit {

// Mapping an object through a (source type, target type) pair that was never
// registered.
class MappingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Copies values from one object to another, property by property under equal
// Q_PROPERTY names. Either side may be a Q_GADGET record or a QObject (a
// QObject target is written through its setters, so it notifies as usual).
//
// Each (source, target) pair is registered once, at start-up; the pairs of
// properties to copy are worked out then: every readable source property
// whose name a writable target property shares, when the types are equal or
// the target's type holds every value of the source's (int into qint64 or
// double, float into double). Other properties are left alone.
class ObjectMapper {
public:
    // Registers the mapping from Source to Target. A target property named
    // in `excluded` is never written; naming one Target lacks is an
    // std::invalid_argument. Registering a pair again replaces its mapping.
    template <class Source, class Target>
    void Register(const QList<QByteArray>& excluded = {}) {
        Register(Source::staticMetaObject, Target::staticMetaObject, excluded);
    }

    // Copies into an existing target. Throws MappingError when the pair of
    // types was not registered.
    template <class Source, class Target>
    void Map(const Source& source, Target& target) const {
        Copy(Source::staticMetaObject, Address(source), Target::staticMetaObject, Address(target));
    }

    // Copies into a new, default-constructed record.
    template <class Target, class Source>
    Target Map(const Source& source) const {
        static_assert(!std::is_base_of_v<QObject, Target>, "map a QObject into an object you created");
        Target target;
        Map(source, target);
        return target;
    }

    bool IsRegistered(const QMetaObject& source, const QMetaObject& target) const;
    void Register(const QMetaObject& source, const QMetaObject& target, const QList<QByteArray>& excluded);

private:
    // A record is reached through its address, a QObject through its
    // QObject pointer; the property calls differ.
    struct Object {
        void* address;
        bool isQObject;
    };
    template <class T>
    static Object Address(const T& value) {
        if constexpr (std::is_base_of_v<QObject, T>) {
            return {static_cast<QObject*>(const_cast<T*>(&value)), true};
        } else {
            return {const_cast<T*>(&value), false};
        }
    }

    struct PropertyPair {
        QMetaProperty source;
        QMetaProperty target;
    };

    void Copy(const QMetaObject& sourceType, Object source, const QMetaObject& targetType, Object target) const;

    mutable std::shared_mutex mutex_;
    std::map<std::pair<const QMetaObject*, const QMetaObject*>, std::vector<PropertyPair>> mappings_;
};

}  // namespace toolkit
