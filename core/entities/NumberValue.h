/*
 * Wraps an int as a TypedValueBase whose constructors set the type name and kind, so code holding
 * only the base can tell what it has.
 */
#pragma once

#include "core/entities/TypedValueBase.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// A settings value holding a number (a store number; -1 means none).
struct NumberValue : TypedValueBase {
    Q_GADGET
    Q_PROPERTY(int Value MEMBER Value)

public:
    static inline const QString FixedTypeName = QStringLiteral("NumberValue");

    int Value = -1;

    NumberValue() {
        TypeName = FixedTypeName;
        ValueKind = NumberKind;
    }
    // Delegates first, so the name and kind are set here too; value is not range-checked.
    explicit NumberValue(int value) : NumberValue() { Value = value; }

    const QMetaObject* MetaObject() const override { return &staticMetaObject; }
    QVariant ToVariant() const override { return QVariant::fromValue(*this); }
};

TOOLKIT_JSON_RECORD(NumberValue)

}  // namespace brevinkart
