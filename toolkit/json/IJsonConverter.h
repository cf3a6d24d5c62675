#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QMetaType>
#include <QVariant>
#include <optional>

namespace toolkit {

class JsonSerializer;

// A custom reading and writing rule for JSON values.
//
// A converter is attached in one of two ways:
// - to every value of a type, by JsonSerializer::AddConverter: it is then used
//   for each type for which AppliesToType() answers true;
// - to one property, by JsonSerializer::AddPropertyConverter, or in the record
//   itself with a class-info entry naming a converter registered under a name:
//       Q_CLASSINFO("JsonConverter:Amount", "FlexibleDouble")
//   (see JsonSerializer::RegisterNamedConverter). A property's own converter
//   wins over a type's. The name must be registered before a serializer
//   first meets the record; registering it from the converter's header, which
//   the record's header includes, guarantees that:
//       inline const bool flexibleRegistered = (toolkit::JsonSerializer::RegisterNamedConverter(
//           "FlexibleDouble", std::make_shared<FlexibleDoubleConverter>()), true);
//
// Converters are shared between threads: keep them stateless. Throw any
// std::exception to refuse a value; the serializer reports it with the path of
// the value.
class IJsonConverter {
public:
    virtual ~IJsonConverter() = default;

    // Whether the converter takes over every value of `type`. A converter
    // meant only for the properties that name it answers false.
    virtual bool AppliesToType(QMetaType type) const = 0;

    // Reads `json` (possibly null) as a value of `targetType`. The result may
    // hold another type that QVariant converts to `targetType` (an int for a
    // double property, say). An invalid QVariant keeps the value that is
    // there (a record's property keeps its default).
    virtual QVariant ReadValue(const QJsonValue& json, QMetaType targetType,
                               const JsonSerializer& serializer) const = 0;

    // Writes `value`, which holds the property's or type's value.
    virtual QJsonValue WriteValue(const QVariant& value, const JsonSerializer& serializer) const = 0;

    // Exact numbers. A JSON number reaches ReadValue as a double, which keeps
    // about 16 significant digits and no trailing zeros. A converter that needs
    // a number as written reads it here instead: `token` is the number's text
    // in the JSON (e.g. "0.10"), already checked against JSON's number grammar.
    // Nothing (the default) hands the number to ReadValue as usual.
    virtual std::optional<QVariant> ReadNumberText(QByteArrayView token, QMetaType targetType,
                                                   const JsonSerializer& serializer) const {
        (void)token, (void)targetType, (void)serializer;
        return std::nullopt;
    }

    // The writing twin: a JSON number token written exactly as it stands, or
    // nothing (the default) to write WriteValue's result. A token that is not
    // a JSON number fails the write with JsonError.
    virtual std::optional<QByteArray> WriteNumberText(const QVariant& value, const JsonSerializer& serializer) const {
        (void)value, (void)serializer;
        return std::nullopt;
    }
};

}  // namespace toolkit
