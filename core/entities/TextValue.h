/*
 * Carries one string as a settings value and stamps itself on construction with the type name and
 * kind code by which TypedValueBase::FromJson picks this type again.
 */
#pragma once

#include <QString>

#include "core/entities/TypedValueBase.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// A settings value holding a text (the chosen language).
struct TextValue : TypedValueBase {
    Q_GADGET
    Q_PROPERTY(QString Value MEMBER Value)

public:
    static inline const QString FixedTypeName = QStringLiteral("TextValue");

    QString Value;

    TextValue() {
        TypeName = FixedTypeName;
        ValueKind = TextKind;
    }
    explicit TextValue(QString value) : TextValue() { Value = std::move(value); }

    const QMetaObject* MetaObject() const override { return &staticMetaObject; }
    // The base version would copy only the TypedValueBase part and lose Value.
    QVariant ToVariant() const override { return QVariant::fromValue(*this); }
};

TOOLKIT_JSON_RECORD(TextValue)

}  // namespace brevinkart
