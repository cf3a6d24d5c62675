#pragma once

#include <QString>

#include "toolkit/json/IJsonConverter.h"

namespace brevinkart {

// Keeps an exact base-10 number as its decimal text. A JSON number is taken as written, every digit
// and its scale ("0.10" stays "0.10"), never through a binary double; a text that is a plain decimal
// is taken too. A text that is a JSON number is written back as that number token, unchanged; any
// other text (a decimal received as "+1.5", say) as the text it was received as.
//     Q_CLASSINFO("JsonConverter:Value1", "DecimalText")
class DecimalTextConverter : public toolkit::IJsonConverter {
public:
    static inline const QString Name = QStringLiteral("DecimalText");

    bool AppliesToType(QMetaType type) const override;
    // A text that is no decimal, a flag, an object or an array is refused (std::invalid_argument,
    // without the received text); null keeps the property's value.
    QVariant ReadValue(const QJsonValue& json, QMetaType targetType,
                       const toolkit::JsonSerializer& serializer) const override;
    QJsonValue WriteValue(const QVariant& value, const toolkit::JsonSerializer& serializer) const override;
    std::optional<QVariant> ReadNumberText(QByteArrayView token, QMetaType targetType,
                                           const toolkit::JsonSerializer& serializer) const override;
    std::optional<QByteArray> WriteNumberText(const QVariant& value,
                                              const toolkit::JsonSerializer& serializer) const override;

    static bool Register();
};

inline const bool DecimalTextConverterRegistered = DecimalTextConverter::Register();

}  // namespace brevinkart
