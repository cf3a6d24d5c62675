#include "core/entities/TypedValueBase.h"

#include "core/entities/FlagValue.h"
#include "core/entities/NumberValue.h"
#include "core/entities/TextValue.h"

namespace brevinkart {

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

}  // namespace brevinkart
