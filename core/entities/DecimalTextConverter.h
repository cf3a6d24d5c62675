#pragma once

#include <QString>

#include "toolkit/json/IJsonConverter.h"

namespace brevinkart {

// Keeps an exact base-10 number as its decimal text. It reads a JSON number (in its shortest exact
// form) or a text that is a plain decimal, and writes a JSON number when that number gives back the
// same text, otherwise the text itself, so no digit is ever lost to a binary double.
//     Q_CLASSINFO("JsonConverter:Value1", "DecimalText")
class DecimalTextConverter : public toolkit::IJsonConverter {
public:
    static inline const QString Name = QStringLiteral("DecimalText");

    bool AppliesToType(QMetaType type) const override;
    QVariant ReadValue(const QJsonValue& json, QMetaType targetType,
                       const toolkit::JsonSerializer& serializer) const override;
    QJsonValue WriteValue(const QVariant& value, const toolkit::JsonSerializer& serializer) const override;

    static bool Register();
};

inline const bool DecimalTextConverterRegistered = DecimalTextConverter::Register();

}  // namespace brevinkart
