#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <concepts>
#include <initializer_list>
#include <variant>

namespace toolkit {

// One argument of a composite format text: a number, flag, text or point in
// time, kept in its own kind so that each kind gets its own default text form.
class FormatArg {
public:
    FormatArg() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
        FormatArg(T value) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<T>)
            value_ = static_cast<qint64>(value);
        else
            value_ = static_cast<quint64>(value);
    }
    FormatArg(double value) : value_(value) {}                          // NOLINT(google-explicit-constructor)
    FormatArg(float value) : value_(static_cast<double>(value)) {}      // NOLINT(google-explicit-constructor)
    FormatArg(bool value) : value_(value) {}                            // NOLINT(google-explicit-constructor)
    FormatArg(const QString& value) : value_(value) {}                  // NOLINT(google-explicit-constructor)
    FormatArg(const char* value) : value_(QString::fromUtf8(value)) {}  // NOLINT(google-explicit-constructor)
    FormatArg(QLatin1String value) : value_(QString(value)) {}          // NOLINT(google-explicit-constructor)
    FormatArg(QStringView value) : value_(value.toString()) {}          // NOLINT(google-explicit-constructor)
    FormatArg(QChar value) : value_(QString(value)) {}                  // NOLINT(google-explicit-constructor)
    FormatArg(const QDateTime& value) : value_(value) {}                // NOLINT(google-explicit-constructor)
    FormatArg(QDate value) : value_(value) {}                           // NOLINT(google-explicit-constructor)
    FormatArg(QTime value) : value_(value) {}                           // NOLINT(google-explicit-constructor)
    // A variant from a binding: an invalid or null variant is "no value" and
    // writes as the empty text.
    FormatArg(const QVariant& value);  // NOLINT(google-explicit-constructor)

    using Value = std::variant<std::monostate, qint64, quint64, double, bool, QString, QDateTime, QDate, QTime>;
    const Value& value() const { return value_; }

private:
    Value value_;
};

// Writes one value with a format specifier as it appears after the
// colon of a format item: standard numeric formats D, F, N, G, X with an
// optional precision ("N2", "F1", "X2", "D3"), custom numeric patterns made
// of 0, #, ',' and '.' with literal text around them ("0.00", "#,##0.0 kr"),
// and date/time patterns (d, D, t, T, g, G or a pattern such as "HH:mm").
// An empty specifier gives the value's default text form. Midpoints are
// rounded away from zero. A specifier that does not fit the value
// (e.g. "X" for a fraction) throws std::invalid_argument.
QString FormatValue(const QLocale& locale, const FormatArg& value, QStringView spec = {});

// Fills a composite format text: items "{index[,alignment][:spec]}" are
// replaced by the argument at index written with spec; a positive alignment
// pads on the left, a negative one on the right; "{{" and "}}" stand for
// single braces. A malformed text or an index without an argument throws
// std::invalid_argument.
QString FormatList(const QLocale& locale, QStringView format, std::initializer_list<FormatArg> args);

template <typename... Args>
QString Format(const QLocale& locale, const QString& format, const Args&... args) {
    return FormatList(locale, format, {FormatArg(args)...});
}

// The same, in the current UI culture (see CurrentUiCulture).
template <typename... Args>
QString Format(const QString& format, const Args&... args) {
    return FormatList(QLocale(), format, {FormatArg(args)...});
}

}  // namespace toolkit
