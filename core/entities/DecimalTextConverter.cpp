/*
 * Moves a decimal between JSON and a text property, by way of its number token where there is one.
 * Reading takes tokens through ReadNumberText and other JSON values through ReadValue. Writing as
 * a token is WriteNumberText's part, and what it declines is left to WriteValue.
 */
#include "core/entities/DecimalTextConverter.h"

#include <QJsonValue>
#include <QLocale>
#include <QRegularExpression>
#include <stdexcept>

#include "toolkit/json/JsonSerializer.h"

namespace brevinkart {

namespace {

bool IsDecimalText(const QString& text) {
    // Needs digits on both sides of a point and allows no exponent: "+1.5" and "007" pass, ".5",
    // "1." and "1e3" do not.
    static const QRegularExpression shape(QStringLiteral(R"(^[+-]?\d+(\.\d+)?$)"));
    return shape.match(text).hasMatch();
}

}  // namespace

// False for every type, so ordinary text properties are untouched and only those naming this
// converter use it.
bool DecimalTextConverter::AppliesToType(QMetaType) const { return false; }

QVariant DecimalTextConverter::ReadValue(const QJsonValue& json, QMetaType, const toolkit::JsonSerializer&) const {
    switch (json.type()) {
        // A double no longer knows its scale, so 0.10 comes out as "0.1" here.
        case QJsonValue::Double:
            // Only a caller that hands a QJsonValue over gets here; the serializer reads numbers
            // through ReadNumberText.
            return QLocale::c().toString(json.toDouble(), 'g', QLocale::FloatingPointShortest);
        case QJsonValue::String: {
            const QString text = json.toString().trimmed();
            // The received text stays out of the message: error texts never repeat string content.
            if (!IsDecimalText(text)) throw std::invalid_argument("expected a decimal number, found another text");
            return text;
        }
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            return {};
        default:
            throw std::invalid_argument("a decimal number must be a number or a text");
    }
}

std::optional<QVariant> DecimalTextConverter::ReadNumberText(QByteArrayView token, QMetaType,
                                                             const toolkit::JsonSerializer&) const {
    return QVariant(QString::fromLatin1(token));
}

std::optional<QByteArray> DecimalTextConverter::WriteNumberText(const QVariant& value,
                                                                const toolkit::JsonSerializer&) const {
    const QByteArray text = value.toString().toLatin1();
    // JSON allows no leading plus, so "+1.5" yields nullopt and is written as a text.
    if (!toolkit::JsonSerializer::IsNumberText(text)) return std::nullopt;
    return text;
}

QJsonValue DecimalTextConverter::WriteValue(const QVariant& value, const toolkit::JsonSerializer&) const {
    const QString text = value.toString();
    // Tests for null, not empty: an empty text stays a text.
    if (text.isNull()) return QJsonValue::Null;
    return text;
}

bool DecimalTextConverter::Register() {
    toolkit::JsonSerializer::RegisterNamedConverter(Name, std::make_shared<DecimalTextConverter>());
    return true;
}

}  // namespace brevinkart
