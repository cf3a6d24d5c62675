#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

#include "toolkit/json/JsonTypeRegistry.h"

namespace toolkit {
class JsonSerializer;
}

namespace brevinkart {

// A settings value stored with the name and kind code of its concrete type, so that a reader knows
// which type to read it back as. Kind codes: 0 number, 1 text, 3 flag.
struct TypedValueBase {
    Q_GADGET
    Q_PROPERTY(QString TypeName MEMBER TypeName)
    Q_PROPERTY(int ValueKind MEMBER ValueKind)

public:
    static constexpr int NumberKind = 0;
    static constexpr int TextKind = 1;
    static constexpr int FlagKind = 3;

    QString TypeName;
    int ValueKind = 0;

    TypedValueBase() = default;
    TypedValueBase(const TypedValueBase&) = default;
    TypedValueBase& operator=(const TypedValueBase&) = default;
    virtual ~TypedValueBase() = default;

    // The meta-object of the concrete type, for reading and writing through reflection.
    virtual const QMetaObject* MetaObject() const { return &staticMetaObject; }

    // The value as its concrete type, for writing through reflection.
    virtual QVariant ToVariant() const { return QVariant::fromValue(*this); }

    // The JSON text of the value as its concrete type.
    QByteArray ToJson(const toolkit::JsonSerializer& serializer) const;
    // Reads a stored value back as the concrete type its ValueKind (or, without one, its TypeName)
    // names. Text that is no such value throws std::invalid_argument; a malformed field throws the
    // serializer's error.
    static std::shared_ptr<TypedValueBase> FromJson(const toolkit::JsonSerializer& serializer, const QByteArray& json);

    // A new value of the concrete type that a kind code or type name stands for; null for an
    // unknown code or name.
    static std::shared_ptr<TypedValueBase> CreateForKind(int valueKind);
    static std::shared_ptr<TypedValueBase> CreateForTypeName(const QString& typeName);
};

TOOLKIT_JSON_RECORD(TypedValueBase)

}  // namespace brevinkart
