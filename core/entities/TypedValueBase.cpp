/*
 * Turns settings values into JSON and back without the caller knowing the concrete type. Writing
 * goes through the virtual ToVariant, so the serializer gets the derived object. Reading first
 * builds a blank value from the stored kind or name, then uses its ValueKind to choose the type
 * that the whole object is read as.
 */
#include "core/entities/TypedValueBase.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

#include "core/entities/FlagValue.h"
#include "core/entities/NumberValue.h"
#include "core/entities/TextValue.h"
#include "toolkit/json/JsonSerializer.h"

namespace brevinkart {

namespace {

template <class T>
std::shared_ptr<TypedValueBase> ReadAs(const toolkit::JsonSerializer& serializer, const QJsonObject& json) {
    return std::make_shared<T>(serializer.ReadValue(json, QMetaType::fromType<T>()).template value<T>());
}

}  // namespace

std::shared_ptr<TypedValueBase> TypedValueBase::CreateForKind(int valueKind) {
    switch (valueKind) {
        case NumberKind:
            return std::make_shared<NumberValue>();
        case TextKind:
            return std::make_shared<TextValue>();
        case FlagKind:
            return std::make_shared<FlagValue>();
        default:
            return nullptr;
    }
}

std::shared_ptr<TypedValueBase> TypedValueBase::CreateForTypeName(const QString& typeName) {
    if (typeName == NumberValue::FixedTypeName) {
        return std::make_shared<NumberValue>();
    }
    if (typeName == TextValue::FixedTypeName) {
        return std::make_shared<TextValue>();
    }
    if (typeName == FlagValue::FixedTypeName) {
        return std::make_shared<FlagValue>();
    }
    return nullptr;
}

QByteArray TypedValueBase::ToJson(const toolkit::JsonSerializer& serializer) const {
    return serializer.ToJson(ToVariant());
}

std::shared_ptr<TypedValueBase> TypedValueBase::FromJson(const toolkit::JsonSerializer& serializer,
                                                         const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Malformed or empty text gives a null document, so this one test rejects it along with
    // arrays.
    if (!document.isObject()) {
        throw std::invalid_argument("a settings value must be a JSON object");
    }
    const QJsonObject object = document.object();
    const QJsonValue kind = object.value(QStringLiteral("ValueKind"));
    // A numeric ValueKind decides alone: 1 gives a TextValue whatever TypeName says, while 2 or
    // 1.5 (toInt falls back to -1) gives null. TypeName counts only when ValueKind is absent or
    // not a number, such as the string "1".
    std::shared_ptr<TypedValueBase> blank =
        kind.isDouble() ? CreateForKind(kind.toInt(-1))
                        : CreateForTypeName(object.value(QStringLiteral("TypeName")).toString());
    if (!blank) {
        throw std::invalid_argument("the settings value names no known kind");
    }
    // The blank only selects the type; the returned object is a new one filled from the JSON.
    switch (blank->ValueKind) {
        case NumberKind:
            return ReadAs<NumberValue>(serializer, object);
        case TextKind:
            return ReadAs<TextValue>(serializer, object);
        default:
            return ReadAs<FlagValue>(serializer, object);
    }
}

}  // namespace brevinkart
