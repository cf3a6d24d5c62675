#include "core/entities/FlexibleDoubleConverter.h"

#include <QJsonValue>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

#include "toolkit/json/JsonSerializer.h"

namespace brevinkart {

namespace {

const char* KindName(const QJsonValue& json) {
    switch (json.type()) {
        case QJsonValue::Bool:
            return "a flag";
        case QJsonValue::Object:
            return "an object";
        case QJsonValue::Array:
            return "an array";
        default:
            return "an unknown value";
    }
}

}  // namespace

bool FlexibleDoubleConverter::AppliesToType(QMetaType) const { return false; }

QVariant FlexibleDoubleConverter::ReadValue(const QJsonValue& json, QMetaType, const toolkit::JsonSerializer&) const {
    switch (json.type()) {
        case QJsonValue::Double:
            return json.toDouble();
        case QJsonValue::String:
            return ParseText(json.toString());
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            return {};
        default:
            throw std::invalid_argument(std::string("cannot read ") + KindName(json) + " as a number");
    }
}

QJsonValue FlexibleDoubleConverter::WriteValue(const QVariant& value, const toolkit::JsonSerializer& serializer) const {
    return serializer.WriteValue(value);
}

double FlexibleDoubleConverter::ParseText(const QString& text) {
    // Strict on purpose: a text in any other shape (a point as separator, thousands groups, words)
    // is a reply this reader does not understand, and guessing would give wrong prices.
    static const QRegularExpression shape(QStringLiteral(R"(^\s*[+-]?(\d+(,\d*)?|,\d+)([eE][+-]?\d+)?\s*$)"));
    // The received text stays out of the messages: error texts never repeat string content.
    if (!shape.match(text).hasMatch()) throw std::invalid_argument("expected a number, found another text");
    QString plain = text.trimmed();
    plain.replace(DecimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value)) throw std::invalid_argument("a number text out of range for a double");
    return value;
}

bool FlexibleDoubleConverter::Register() {
    toolkit::JsonSerializer::RegisterNamedConverter(Name, std::make_shared<FlexibleDoubleConverter>());
    return true;
}

}  // namespace brevinkart
