#pragma once

#include <QObject>
#include <QString>
#include <memory>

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

    // A new value of the concrete type that a kind code or type name stands for; null for an
    // unknown code or name.
    static std::shared_ptr<TypedValueBase> CreateForKind(int valueKind);
    static std::shared_ptr<TypedValueBase> CreateForTypeName(const QString& typeName);
};

}  // namespace brevinkart
