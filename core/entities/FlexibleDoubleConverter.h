#pragma once

#include <QString>
#include <memory>

#include "toolkit/json/IJsonConverter.h"

namespace brevinkart {

// Reads a double that the web service sends either as a JSON number or as a text written with its own
// decimal separator (12,5). Attached to single properties by name, never to a whole type:
//     Q_CLASSINFO("JsonConverter:Amount", "FlexibleDouble")
// Writing is the serializer's own: a double stays a JSON number.
class FlexibleDoubleConverter : public toolkit::IJsonConverter {
public:
    static inline const QString Name = QStringLiteral("FlexibleDouble");
    static inline const QChar DecimalSeparator = QLatin1Char(',');

    bool AppliesToType(QMetaType type) const override;
    // A number as it is; a text parsed with DecimalSeparator; null keeps the property's value; a
    // flag, object or array is refused (std::invalid_argument), as is a text that is no number.
    QVariant ReadValue(const QJsonValue& json, QMetaType targetType,
                       const toolkit::JsonSerializer& serializer) const override;
    QJsonValue WriteValue(const QVariant& value, const toolkit::JsonSerializer& serializer) const override;

    // The text rule alone: optional sign, digits, at most one DecimalSeparator, optional exponent.
    // Throws std::invalid_argument for anything else.
    static double ParseText(const QString& text);

    // Makes the converter known under Name to every serializer; done once, when records are loaded.
    static bool Register();
};

inline const bool FlexibleDoubleConverterRegistered = FlexibleDoubleConverter::Register();

}  // namespace brevinkart
