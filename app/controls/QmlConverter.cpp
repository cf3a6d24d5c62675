/*
 * Wraps each plain converter class in an object that QML can call by one common method. The
 * factory methods pack a converter into a stored function that takes and returns variants, with a
 * missing text turned into an invalid variant. QML enters through `convert`, which runs that
 * function and turns its exceptions into script errors, while C++ callers of `Convert` get the
 * exception itself.
 */
#include "app/controls/QmlConverter.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <exception>
#include <memory>

#include "app/controls/Converters.h"
#include "app/shell/PriceConverter.h"

namespace brevinkart::controls {

namespace {
Q_LOGGING_CATEGORY(lcConverters, "brevinkart.controls.converters")

QVariant FromOptional(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }
}  // namespace

QmlConverter::QmlConverter(QString name, Function convert, QObject* parent)
    : QObject(parent), name_(std::move(name)), convert_(std::move(convert)) {}

QmlConverter* QmlConverter::NotEmptyToBool(QObject* parent) {
    return new QmlConverter(
        QStringLiteral("NotEmptyToBoolConverter"),
        [](const QVariant& value) { return QVariant(NotEmptyToBoolConverter().Convert(value)); }, parent);
}

// The stored function must be copyable, so the converter is held by shared pointer: copies of the
// function use the same converter, which lives as long as the last of them.
QmlConverter* QmlConverter::Price(QObject* parent) {
    auto converter = std::make_shared<PriceConverter>();
    return new QmlConverter(
        QStringLiteral("PriceConverter"),
        [converter](const QVariant& value) {
            const QString text = converter->Convert(value);
            // Only a null string means no value; an empty string that is not null stays a text.
            return text.isNull() ? QVariant() : QVariant(text);
        },
        parent);
}

QmlConverter* QmlConverter::PlaceholderText(QObject* parent) {
    return new QmlConverter(
        QStringLiteral("PlaceholderTextConverter"),
        [](const QVariant& value) { return FromOptional(PlaceholderTextConverter().Convert(value)); }, parent);
}

QmlConverter* QmlConverter::TextReplace(QObject* parent) {
    return new QmlConverter(
        QStringLiteral("TextReplaceConverter"),
        [](const QVariant& value) { return FromOptional(TextReplaceConverter().Convert(value)); }, parent);
}

QmlConverter* QmlConverter::LookupText(QObject* parent) {
    auto converter = std::make_shared<LookupTextConverter>();
    return new QmlConverter(
        QStringLiteral("LookupTextConverter"),
        [converter](const QVariant& value) { return QVariant(converter->Convert(value)); }, parent);
}

// Exceptions stop here, since they must not run through the QML engine that makes the call.
QVariant QmlConverter::convert(const QVariant& value) const {
    try {
        return convert_(value);
    } catch (const std::exception& error) {
        qCWarning(lcConverters) << error.what();
        // An object that no engine knows gives null here; the error is then only logged.
        if (auto* engine = qjsEngine(this)) engine->throwError(QString::fromUtf8(error.what()));
        return {};
    }
}

}  // namespace brevinkart::controls
