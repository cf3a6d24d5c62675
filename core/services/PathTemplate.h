#pragma once

#include <QString>
#include <QStringView>
#include <concepts>
#include <initializer_list>

namespace brevinkart {

// One value of a path template: a text is percent-encoded (every byte of its
// UTF-8 form except A-Z a-z 0-9 - . _ ~), so it can neither end a path
// segment nor start or add a query parameter; integers and flags are written
// as they are (`-1`, `true`).
class PathValue {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
        PathValue(T value)  // NOLINT(google-explicit-constructor)
        : text_(QString::number(value)) {}
    PathValue(bool value)  // NOLINT(google-explicit-constructor)
        : text_(value ? QStringLiteral("true") : QStringLiteral("false")) {}
    PathValue(const QString& text);  // NOLINT(google-explicit-constructor)
    // Would be taken for a flag; pass a QString.
    PathValue(const char*) = delete;

    // A part of a path built already, safe as it stands (a list of numbers, an
    // encoded query with its own parameters): written unchanged.
    static PathValue Verbatim(QString pathSafe);

    const QString& Text() const { return text_; }

private:
    struct VerbatimTag {};
    PathValue(VerbatimTag, QString text) : text_(std::move(text)) {}

    QString text_;
};

// Fills the web service's path templates: {0}, {1}, ... take the values in
// order, in one pass, so a value is never read as a placeholder itself.
class PathTemplate {
public:
    // Percent-encodes every byte of the UTF-8 text except A-Z a-z 0-9 - . _ ~.
    static QString Escape(const QString& text);

    // A placeholder without a value is left as it stands.
    static QString Fill(QStringView pathTemplate, std::initializer_list<PathValue> values);
    static QString Fill(const char* pathTemplate, std::initializer_list<PathValue> values) {
        return Fill(QString::fromLatin1(pathTemplate), values);
    }
};

}  // namespace brevinkart
