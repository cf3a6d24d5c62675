/*
 * Wraps a bool as a TypedValueBase whose constructors set the type name and kind, so code holding
 * only the base can tell what it has.
 */
#pragma once

#include "core/entities/TypedValueBase.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// A settings value holding a flag (the price-display choice).
struct FlagValue : TypedValueBase {
    Q_GADGET
    Q_PROPERTY(bool Value MEMBER Value)

public:
    static inline const QString FixedTypeName = QStringLiteral("FlagValue");

    bool Value = false;

    FlagValue() {
        TypeName = FixedTypeName;
        ValueKind = FlagKind;
    }
    // Delegates first, so the name and kind are set here too.
    explicit FlagValue(bool value) : FlagValue() { Value = value; }

    const QMetaObject* MetaObject() const override { return &staticMetaObject; }
    // Copies the whole FlagValue, including Value.
    QVariant ToVariant() const override { return QVariant::fromValue(*this); }
};

TOOLKIT_JSON_RECORD(FlagValue)

}  // namespace brevinkart
