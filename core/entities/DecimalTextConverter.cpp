#include "core/entities/DecimalTextConverter.h"

#include <QJsonValue>
#include <QLocale>
#include <QRegularExpression>
#include <stdexcept>

#include "toolkit/json/JsonSerializer.h"

namespace brevinkart {

namespace {

QString ShortestText(double value) { return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest); }

bool IsDecimalText(const QString& text) {
    static const QRegularExpression shape(QStringLiteral(R"(^[+-]?\d+(\.\d+)?$)"));
    return shape.match(text).hasMatch();
}

}  // namespace

bool DecimalTextConverter::AppliesToType(QMetaType) const { return false; }

QVariant DecimalTextConverter::ReadValue(const QJsonValue& json, QMetaType, const toolkit::JsonSerializer&) const {
    switch (json.type()) {
        case QJsonValue::Double:
            return ShortestText(json.toDouble());
        case QJsonValue::String: {
            const QString text = json.toString().trimmed();
            if (!IsDecimalText(text)) {
                throw std::invalid_argument("not a decimal number: \"" + text.left(40).toStdString() + "\"");
            }
            return text;
        }
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            return {};
        default:
            throw std::invalid_argument("a decimal number must be a number or a text");
    }
}

QJsonValue DecimalTextConverter::WriteValue(const QVariant& value, const toolkit::JsonSerializer&) const {
    const QString text = value.toString();
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    if (ok && ShortestText(number) == text) {
        return number;
    }
    return text;
}

bool DecimalTextConverter::Register() {
    toolkit::JsonSerializer::RegisterNamedConverter(Name, std::make_shared<DecimalTextConverter>());
    return true;
}

}  // namespace brevinkart
