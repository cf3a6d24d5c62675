#pragma once

#include <QList>
#include <QMetaType>
#include <memory>
#include <optional>
#include <vector>

// Registration of the wrapper types that records use for their properties.
//
// Qt's meta-type system knows a Q_GADGET record and the plain types by itself,
// but it cannot look inside std::shared_ptr<T>, std::optional<T> or a list of
// records. A record header therefore declares its record once, after the
// struct, in the record's own namespace:
//
//     struct ProductPrice {
//         Q_GADGET
//         Q_PROPERTY(double Amount MEMBER Amount)
//     public:
//         double Amount = 0;
//         bool operator==(const ProductPrice&) const = default;
//     };
//     TOOLKIT_JSON_RECORD(ProductPrice)
//
// after which a record may hold, as MEMBER properties, ProductPrice itself,
// std::shared_ptr<ProductPrice>, std::optional<ProductPrice>,
// QList<ProductPrice>, std::vector<ProductPrice>, and QList or std::vector of
// std::shared_ptr<ProductPrice>. (A MEMBER property compares before it stores,
// so records held by value in a list or an optional need operator==.)
//
// Lists of plain values (QString, int, qint64, double, bool, QDateTime) and
// std::optional of plain values are known without registration.
//
// Mind one trap of moc: a property named like a record type
// (Q_PROPERTY(std::shared_ptr<Price> Price ...)) does not compile, because in
// the generated code the member's name hides the type's; qualify the type
// with its namespace or give it another name.
namespace toolkit {

namespace json_detail {

enum class WrapperKind { Pointer, Optional, Sequence };

// Type-erased access to one wrapper type. Every function works on the address
// of a wrapper object of type `self`.
struct WrapperOps {
    WrapperKind kind;
    QMetaType self;
    QMetaType element;
    // Pointer and Optional: the element's address, or null when empty.
    const void* (*get)(const void* wrapper);
    // Pointer and Optional: fills the wrapper with a new default element and
    // returns its address. Sequence: appends one and returns its address,
    // valid until the next append.
    void* (*emplace)(void* wrapper);
    // Empties the wrapper (null, nullopt, no elements).
    void (*reset)(void* wrapper);
    // Sequence only.
    qsizetype (*size)(const void* wrapper);
    const void* (*at)(const void* wrapper, qsizetype index);
    void (*reserve)(void* wrapper, qsizetype count);
};

void RegisterWrapper(const WrapperOps& ops);
const WrapperOps* FindWrapper(int typeId);

template <class T>
WrapperOps PointerOps() {
    using P = std::shared_ptr<T>;
    WrapperOps ops{};
    ops.kind = WrapperKind::Pointer;
    ops.self = QMetaType::fromType<P>();
    ops.element = QMetaType::fromType<T>();
    ops.get = [](const void* w) -> const void* { return static_cast<const P*>(w)->get(); };
    ops.emplace = [](void* w) -> void* {
        auto& p = *static_cast<P*>(w);
        p = std::make_shared<T>();
        return p.get();
    };
    ops.reset = [](void* w) { static_cast<P*>(w)->reset(); };
    return ops;
}

template <class T>
WrapperOps OptionalOps() {
    using O = std::optional<T>;
    WrapperOps ops{};
    ops.kind = WrapperKind::Optional;
    ops.self = QMetaType::fromType<O>();
    ops.element = QMetaType::fromType<T>();
    ops.get = [](const void* w) -> const void* {
        const auto& o = *static_cast<const O*>(w);
        return o ? &*o : nullptr;
    };
    ops.emplace = [](void* w) -> void* { return &static_cast<O*>(w)->emplace(); };
    ops.reset = [](void* w) { static_cast<O*>(w)->reset(); };
    return ops;
}

template <class C>
WrapperOps SequenceOps() {
    using T = typename C::value_type;
    WrapperOps ops{};
    ops.kind = WrapperKind::Sequence;
    ops.self = QMetaType::fromType<C>();
    ops.element = QMetaType::fromType<T>();
    ops.emplace = [](void* w) -> void* { return &static_cast<C*>(w)->emplace_back(); };
    ops.reset = [](void* w) { static_cast<C*>(w)->clear(); };
    ops.size = [](const void* w) -> qsizetype { return qsizetype(static_cast<const C*>(w)->size()); };
    ops.at = [](const void* w, qsizetype i) -> const void* { return &(*static_cast<const C*>(w))[i]; };
    ops.reserve = [](void* w, qsizetype n) { static_cast<C*>(w)->reserve(n); };
    return ops;
}

}  // namespace json_detail

// Makes std::shared_ptr<T>, std::optional<T> and the lists of T and of
// std::shared_ptr<T> readable and writable. Safe to call more than once and
// from any thread. Returns true so that it can initialise a constant.
template <class T>
bool RegisterJsonRecord() {
    using namespace json_detail;
    RegisterWrapper(PointerOps<T>());
    RegisterWrapper(OptionalOps<T>());
    RegisterWrapper(SequenceOps<QList<T>>());
    RegisterWrapper(SequenceOps<std::vector<T>>());
    RegisterWrapper(SequenceOps<QList<std::shared_ptr<T>>>());
    RegisterWrapper(SequenceOps<std::vector<std::shared_ptr<T>>>());
    return true;
}

}  // namespace toolkit

// Declares a record's wrapper types at start-up; use once per record, after
// its definition, in the record's namespace.
#define TOOLKIT_JSON_RECORD(Type) \
    [[maybe_unused]] inline const bool Type##JsonRecordRegistered = ::toolkit::RegisterJsonRecord<Type>();
