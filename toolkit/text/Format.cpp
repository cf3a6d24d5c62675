/*
 * Renders values as text for a locale, singly or through a format text with numbered items in
 * braces. FormatList scans that text and passes each item's argument and specifier to FormatValue,
 * which picks the number or date-time path by the type held in the FormatArg. Decimal forms are
 * first rounded into a sign and plain digit strings, and only then does Localize add the locale's
 * separators. A number specifier is either one letter with an optional precision or a custom
 * pattern. Malformed format texts and number specifiers end in std::invalid_argument, so no
 * partial text is returned.
 */
#include "toolkit/text/Format.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace toolkit {

namespace {

// Larger numbers in a format item are typing errors, not requests; they would
// otherwise overflow or allocate without bound.
constexpr int kMaxItemNumber = 1'000'000;
constexpr int kDefaultDecimals = 2;

// Being noreturn matters to callers such as StandardNumeric, whose default branch ends here
// without returning a value.
[[noreturn]] void Fail(const QString& message) { throw std::invalid_argument(message.toStdString()); }

QString Quote(QStringView text) { return QLatin1Char('"') + text.toString() + QLatin1Char('"'); }

// A number as its sign and the decimal digits of its magnitude ("1234.50"),
// written with the locale's decimal point, group separator and minus sign.
QString Localize(const QLocale& locale, bool negative, QStringView integerDigits, QStringView fractionDigits,
                 bool group) {
    QString out;
    if (negative) out += locale.negativeSign();
    if (group) {
        const QString separator = locale.groupSeparator();
        for (qsizetype i = 0; i < integerDigits.size(); ++i) {
            // A separator goes in wherever a multiple of three digits remains: "1234567" gets one
            // before index 1 (six left) and index 4 (three left). The test i > 0 keeps "123" from
            // starting with a separator.
            if (i > 0 && (integerDigits.size() - i) % 3 == 0) out += separator;
            out += integerDigits[i];
        }
    } else {
        out += integerDigits;
    }
    if (!fractionDigits.isEmpty()) out += locale.decimalPoint() + fractionDigits.toString();
    return out;
}

bool HasNonZeroDigit(QStringView digits) {
    for (QChar c : digits)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return true;
    return false;
}

// The magnitude of a number with the given count of decimals, midpoints away
// from zero, split at the point.
struct Digits {
    bool negative = false;
    // DigitsOf always fills this, with "0" for values below one; CustomNumeric may strip it to
    // empty for patterns such as "#.##".
    QString integer;
    QString fraction;
};

Digits DigitsOf(const FormatArg::Value& value, int decimals) {
    Digits d;
    QString plain;
    if (const auto* i = std::get_if<qint64>(&value)) {
        d.negative = *i < 0;
        // Negating after the cast to quint64 also works for the smallest qint64, whose magnitude,
        // 9223372036854775808, does not fit in a qint64. Negating the signed value would overflow.
        plain = QString::number(d.negative ? 0 - static_cast<quint64>(*i) : static_cast<quint64>(*i));
        if (decimals > 0) plain += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    } else if (const auto* u = std::get_if<quint64>(&value)) {
        plain = QString::number(*u);
        if (decimals > 0) plain += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    } else {
        const double x = std::get<double>(value);
        // Rounding happens here, on the magnitude, and the sign is decided from the rounded text.
        // With two decimals, -0.004 becomes "0.00" and loses its sign, while -0.006 becomes "0.01"
        // and keeps it.
        plain = QString::number(std::fabs(x), 'f', decimals);
        // A value that rounds to zero is written without a sign.
        d.negative = std::signbit(x) && HasNonZeroDigit(plain);
    }
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    d.integer = point < 0 ? plain : plain.left(point);
    d.fraction = point < 0 ? QString() : plain.mid(point + 1);
    return d;
}

bool IsInteger(const FormatArg::Value& value) {
    return std::holds_alternative<qint64>(value) || std::holds_alternative<quint64>(value);
}

// The words are the same in every locale; only the minus sign follows it. NaN is tested first and
// never gets a sign.
QString NonFinite(const QLocale& locale, double x) {
    if (std::isnan(x)) return QStringLiteral("NaN");
    return x < 0 ? locale.negativeSign() + QStringLiteral("Infinity") : QStringLiteral("Infinity");
}

// The shortest text that reads back as the same double, in plain notation
// for everyday magnitudes and in exponent notation for very large or small.
QString DefaultDouble(const QLocale& locale, double x) {
    if (!std::isfinite(x)) return NonFinite(locale, x);
    const double magnitude = std::fabs(x);
    // Zero is excluded by name, since it is also below 1e-5 and would otherwise be written with an
    // exponent. 1e15 itself already takes the exponent form and gives "1E+15".
    const bool exponent = magnitude >= 1e15 || (magnitude != 0 && magnitude < 1e-5);
    const QString plain = QString::number(magnitude, exponent ? 'e' : 'f', QLocale::FloatingPointShortest).toUpper();
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    // An exponent travels inside the digit strings: 1.5e15 splits into "1" and "5E+15". Grouping
    // must stay off, because Localize would count the letter, sign and exponent digits as digits
    // of the number.
    return Localize(locale, x < 0, point < 0 ? QStringView(plain) : QStringView(plain).left(point),
                    point < 0 ? QStringView() : QStringView(plain).mid(point + 1), false);
}

QString DefaultText(const QLocale& locale, const FormatArg::Value& value) {
    struct Visitor {
        const QLocale& locale;
        QString operator()(std::monostate) const { return {}; }
        // Signed values go through Localize for the locale's minus sign; the unsigned overload
        // below has no sign to place and can skip it.
        QString operator()(qint64 v) const {
            const Digits d = DigitsOf(v, 0);
            return Localize(locale, d.negative, d.integer, {}, false);
        }
        QString operator()(quint64 v) const { return QString::number(v); }
        QString operator()(double v) const { return DefaultDouble(locale, v); }
        QString operator()(bool v) const { return v ? QStringLiteral("True") : QStringLiteral("False"); }
        QString operator()(const QString& v) const { return v; }
        QString operator()(const QDateTime& v) const { return locale.toString(v, QLocale::ShortFormat); }
        QString operator()(QDate v) const { return locale.toString(v, QLocale::ShortFormat); }
        QString operator()(QTime v) const { return locale.toString(v, QLocale::ShortFormat); }
    };
    return std::visit(Visitor{locale}, value);
}

// "N2", "F", "X8": one letter and at most two digits of precision.
bool IsStandardNumeric(QStringView spec, QChar* letter, int* precision) {
    // Decides between the two families of specifier: "N2" is standard, while "0.00" (no leading
    // letter) and "N100" (too long) go on to ParseCustom. The outputs are written only on success,
    // and a missing precision is reported as -1, which differs from an explicit 0 as in "N0".
    if (spec.isEmpty() || spec.size() > 3 || !spec[0].isLetter()) return false;
    for (QChar c : spec.mid(1))
        if (!c.isDigit()) return false;
    *letter = spec[0].toUpper();
    *precision = spec.size() > 1 ? spec.mid(1).toInt() : -1;
    return true;
}

QString StandardNumeric(const QLocale& locale, const FormatArg::Value& value, QStringView spec, QChar letter,
                        int precision) {
    const bool integer = IsInteger(value);
    const double* x = std::get_if<double>(&value);
    // Infinities and NaN leave before the letter is looked at, so they give the same text under
    // each letter, even one that finite doubles are refused for.
    if (x && !std::isfinite(*x)) return NonFinite(locale, *x);
    switch (letter.unicode()) {
        case 'D': {
            if (!integer) Fail(QStringLiteral("Format %1 needs a whole number").arg(Quote(spec)));
            Digits d = DigitsOf(value, 0);
            // The precision is a minimum count of digits and the sign is not counted: -42 with
            // "D5" gives "-00042". A longer number is never cut.
            if (precision > d.integer.size())
                d.integer.prepend(QString(precision - d.integer.size(), QLatin1Char('0')));
            return Localize(locale, d.negative, d.integer, {}, false);
        }
        case 'F':
        case 'N': {
            const Digits d = DigitsOf(value, precision < 0 ? kDefaultDecimals : precision);
            return Localize(locale, d.negative, d.integer, d.fraction, letter == QLatin1Char('N'));
        }
        case 'G': {
            // Whole numbers, and doubles without a positive precision, get their default text. The
            // order matters too: x is null for whole numbers, and the lines below dereference it.
            if (integer || precision <= 0) return DefaultText(locale, value);
            // The precision counts significant digits here, not decimals: 1234.5 with "G3" gives
            // "1.23E+03", and "g3" keeps the small e. As in DefaultDouble, the exponent stays in
            // the fraction part, so grouping is off.
            QString plain = QString::number(std::fabs(*x), 'g', precision);
            if (spec[0] == QLatin1Char('G')) plain = plain.toUpper();
            const qsizetype point = plain.indexOf(QLatin1Char('.'));
            const bool negative = std::signbit(*x) && HasNonZeroDigit(plain);
            return Localize(locale, negative, point < 0 ? QStringView(plain) : QStringView(plain).left(point),
                            point < 0 ? QStringView() : QStringView(plain).mid(point + 1), false);
        }
        case 'X': {
            if (!integer) Fail(QStringLiteral("Format %1 needs a whole number").arg(Quote(spec)));
            // A negative number shows its 64-bit two's complement, so -1 gives sixteen F digits,
            // also when it came from a narrower integer type.
            const quint64 bits = std::holds_alternative<qint64>(value) ? static_cast<quint64>(std::get<qint64>(value))
                                                                       : std::get<quint64>(value);
            QString hex = QString::number(bits, 16);
            if (spec[0] == QLatin1Char('X')) hex = hex.toUpper();
            if (precision > hex.size()) hex.prepend(QString(precision - hex.size(), QLatin1Char('0')));
            return hex;
        }
        default:
            Fail(QStringLiteral("Unsupported number format %1").arg(Quote(spec)));
    }
}

// A custom pattern such as "0.00", "#,##0.0" or "0.## kr": digit placeholders
// '0' (always written) and '#' (written when significant), one decimal point,
// group separators between integer placeholders, and literal text before and
// after ('quoted', "quoted" or \escaped when it contains pattern characters).
struct CustomPattern {
    QString prefix;
    QString suffix;
    // Counts the integer placeholders from the leftmost '0' on: "#,##0" gives 1 and "0##" gives 3,
    // since a '#' after a '0' is written as well.
    int minIntegerDigits = 0;
    // The position of the last '0' after the point. Together with maxDecimals it bounds the
    // fraction: "0.0#" has 1 and 2, so 3 is written "3.0" and 3.14159 is written "3.14".
    int minDecimals = 0;
    int maxDecimals = 0;
    bool group = false;
};

CustomPattern ParseCustom(QStringView spec) {
    struct Token {
        QChar c;
        bool literal;
    };
    // Quotes and escapes are resolved into tokens first, so the later passes can tell a '0' that
    // is a placeholder from a '0' that is text by the literal flag alone.
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < spec.size(); ++i) {
        const QChar c = spec[i];
        if (c == QLatin1Char('\\')) {
            if (++i >= spec.size()) Fail(QStringLiteral("Format %1 ends with an escape").arg(Quote(spec)));
            tokens.push_back({spec[i], true});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = spec.indexOf(c, i + 1);
            if (end < 0) Fail(QStringLiteral("Format %1 has an unclosed quote").arg(Quote(spec)));
            for (QChar q : spec.mid(i + 1, end - i - 1)) tokens.push_back({q, true});
            i = end;
        } else if (c == QLatin1Char('%') || c == QLatin1Char(';') || c == QChar(0x2030)) {
            // These characters are refused instead of being copied as text. Quoted or escaped they
            // never get here, as the branches above have already taken them as literals.
            Fail(QStringLiteral("Unsupported number format %1").arg(Quote(spec)));
        } else {
            const bool pattern =
                c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
            tokens.push_back({c, !pattern});
        }
    }
    auto isPlaceholder = [](const Token& t) { return !t.literal && (t.c == '0' || t.c == '#'); };
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
        // The digit section starts at the first placeholder or at a point before it, so ".00"
        // keeps its point. It ends at the last placeholder, which leaves a trailing point or text
        // to the suffix loop. In "0.## kr" it runs from token 0 to token 3.
        if (isPlaceholder(tokens[i]) || (!tokens[i].literal && tokens[i].c == '.' && first < 0)) {
            if (first < 0) first = i;
        }
        if (isPlaceholder(tokens[i])) last = i;
    }
    if (last < 0) Fail(QStringLiteral("Format %1 has no digit placeholder").arg(Quote(spec)));

    CustomPattern p;
    for (qsizetype i = 0; i < first; ++i) p.prefix += tokens[i].c;
    bool inFraction = false, seenIntegerZero = false;
    int fractionPlaceholders = 0;
    for (qsizetype i = first; i <= last; ++i) {
        const Token& t = tokens[i];
        // Literal text may stand only before or after the digits. A pattern like "00-00" is
        // refused because Localize writes the digits as one run and has no place for the dash.
        if (t.literal) Fail(QStringLiteral("Unsupported number format %1").arg(Quote(spec)));
        if (t.c == '.') {
            inFraction = true;
        } else if (t.c == ',') {
            // The position of the comma does not matter: one anywhere among the integer
            // placeholders turns on grouping by threes for the whole number.
            if (!inFraction) p.group = true;
        } else if (inFraction) {
            ++fractionPlaceholders;
            if (t.c == '0') p.minDecimals = fractionPlaceholders;
        } else {
            seenIntegerZero = seenIntegerZero || t.c == '0';
            if (seenIntegerZero) ++p.minIntegerDigits;
        }
    }
    p.maxDecimals = fractionPlaceholders;
    for (qsizetype i = last + 1; i < qsizetype(tokens.size()); ++i) {
        const Token& t = tokens[i];
        // Commas right after the digits would scale the number by thousands.
        if (!t.literal && t.c == ',') Fail(QStringLiteral("Unsupported number format %1").arg(Quote(spec)));
        // A point after the last placeholder is dropped, so "0." writes the same text as "0".
        if (!t.literal && t.c == '.') continue;
        p.suffix += t.c;
    }
    return p;
}

QString CustomNumeric(const QLocale& locale, const FormatArg::Value& value, QStringView spec) {
    if (const double* x = std::get_if<double>(&value); x && !std::isfinite(*x)) return NonFinite(locale, *x);
    const CustomPattern p = ParseCustom(spec);
    // Rounds to the largest count of decimals the pattern allows; the loops below then drop
    // optional zeros. With "0.0##", 2.5 becomes "2.500" and is trimmed to "2.5", as minDecimals
    // stops the loop at one digit.
    Digits d = DigitsOf(value, p.maxDecimals);
    while (d.fraction.size() > p.minDecimals && d.fraction.endsWith(QLatin1Char('0'))) d.fraction.chop(1);
    while (!d.integer.isEmpty() && d.integer.startsWith(QLatin1Char('0'))) d.integer.remove(0, 1);
    // All leading zeros are gone by now, so this puts back just those the pattern demands: 0.5 is
    // ".5" with "#.0" and "0.5" with "0.0". Zero with "#" has no digits left and gives only the
    // prefix and suffix.
    if (d.integer.size() < p.minIntegerDigits)
        d.integer.prepend(QString(p.minIntegerDigits - d.integer.size(), QLatin1Char('0')));
    const bool negative = d.negative && (HasNonZeroDigit(d.integer) || HasNonZeroDigit(d.fraction));
    // The sign goes in front of the prefix, so -5 with "kr 0" reads "-kr 5". Localize is therefore
    // told that the number is not negative, or the sign would appear twice.
    QString out = negative ? locale.negativeSign() : QString();
    return out + p.prefix + Localize(locale, false, d.integer, d.fraction, p.group) + p.suffix;
}

QString FormatNumber(const QLocale& locale, const FormatArg::Value& value, QStringView spec) {
    QChar letter;
    int precision = -1;
    // The standard form is tried first, so a lone letter is always taken as a specifier and fails
    // when unsupported, instead of being read as a custom pattern.
    if (IsStandardNumeric(spec, &letter, &precision)) return StandardNumeric(locale, value, spec, letter, precision);
    return CustomNumeric(locale, value, spec);
}

// Single letters name the culture's own date and time forms; anything longer
// is a pattern of day, month, year, hour, minute and second letters.
QString FormatDateTime(const QLocale& locale, const FormatArg::Value& value, QStringView spec) {
    const QDateTime* dateTime = std::get_if<QDateTime>(&value);
    // A value holding only a date leaves the time null, and one holding only a time leaves the
    // date null. The single-letter forms below use these two, whatever type came in.
    const QDate date = dateTime                               ? dateTime->date()
                       : std::holds_alternative<QDate>(value) ? std::get<QDate>(value)
                                                              : QDate();
    const QTime time = dateTime                               ? dateTime->time()
                       : std::holds_alternative<QTime>(value) ? std::get<QTime>(value)
                                                              : QTime();
    if (spec.size() == 1) {
        switch (spec[0].unicode()) {
            case 'd':
                return locale.toString(date, QLocale::ShortFormat);
            case 'D':
                return locale.toString(date, QLocale::LongFormat);
            case 't':
                return locale.toString(time, QLocale::ShortFormat);
            case 'T': {
                // The culture's long time form without its time-zone name.
                QString pattern = locale.timeFormat(QLocale::LongFormat);
                // Removes the run of t letters together with the blanks before it, turning
                // "HH:mm:ss t" into "HH:mm:ss". The trim afterwards covers a pattern that begins
                // with the zone.
                pattern.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
                return locale.toString(time, pattern.trimmed());
            }
            case 'g':
            case 'G':
                // The time half comes from a second call with "t" or "T", so 'G' also leaves out
                // the time-zone name. That call holds a QTime and ends in the switch, so it goes
                // no deeper.
                return locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') +
                       FormatDateTime(locale, time, spec[0] == QLatin1Char('g') ? u"t" : u"T");
            default:
                // Other single letters are not errors here: they fall through and are used as a
                // one-letter QLocale pattern.
                break;
        }
    }
    if (dateTime) return locale.toString(*dateTime, spec);
    if (std::holds_alternative<QDate>(value)) return locale.toString(date, spec);
    return locale.toString(time, spec);
}

}  // namespace

FormatArg::FormatArg(const QVariant& value) {
    // Returning early leaves value_ as its declaration initialises it.
    if (!value.isValid() || value.isNull()) return;
    switch (value.typeId()) {
        case QMetaType::Bool:
            value_ = value.toBool();
            break;
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
            // Signed integers of any width are widened to one 64-bit alternative and unsigned ones
            // to another, so the formatting code needs only two integer cases and large unsigned
            // values keep their magnitude.
            value_ = value.toLongLong();
            break;
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
            value_ = value.toULongLong();
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            value_ = value.toDouble();
            break;
        case QMetaType::QDateTime:
            value_ = value.toDateTime();
            break;
        case QMetaType::QDate:
            value_ = value.toDate();
            break;
        case QMetaType::QTime:
            value_ = value.toTime();
            break;
        default:
            // Types without a case of their own are kept as text, so a later specifier has no
            // effect on them.
            value_ = value.toString();
            break;
    }
}

QString FormatValue(const QLocale& locale, const FormatArg& arg, QStringView spec) {
    const FormatArg::Value& value = arg.value();
    // An empty specifier must leave here: past this point ParseCustom would reject it for having
    // no digit placeholder. "{0}" and "{0:}" therefore give the same text.
    if (spec.isEmpty()) return DefaultText(locale, value);
    if (IsInteger(value) || std::holds_alternative<double>(value)) return FormatNumber(locale, value, spec);
    if (std::holds_alternative<QDateTime>(value) || std::holds_alternative<QDate>(value) ||
        std::holds_alternative<QTime>(value))
        return FormatDateTime(locale, value, spec);
    // Flags and texts have one text form; a format specifier does not change it.
    return DefaultText(locale, value);
}

QString FormatList(const QLocale& locale, QStringView format, std::initializer_list<FormatArg> args) {
    auto fail = [&](qsizetype at, const char* what) {
        Fail(QStringLiteral("Format text %1, position %2: %3").arg(Quote(format)).arg(at).arg(QLatin1String(what)));
    };
    auto readNumber = [&](qsizetype& i) {
        if (i >= format.size() || !format[i].isDigit()) fail(i, "a number is expected");
        int number = 0;
        while (i < format.size() && format[i].isDigit()) {
            number = number * 10 + format[i].digitValue();
            // Checked after each digit, so the number is below 1,000,000 before the next
            // multiplication and the result stays under ten million, well inside an int. The
            // largest accepted number is 999,999.
            if (number >= kMaxItemNumber) fail(i, "the number is too large");
            ++i;
        }
        return number;
    };
    auto skipBlanks = [&](qsizetype& i) {
        while (i < format.size() && format[i] == QLatin1Char(' ')) ++i;
    };

    QString out;
    out.reserve(format.size() + 16 * qsizetype(args.size()));
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        // Outside an item a closing brace is valid only when doubled. In "{0:0}}}" the first one
        // ends the item and the other two write one brace.
        if (c == QLatin1Char('}')) {
            if (i + 1 < format.size() && format[i + 1] == QLatin1Char('}')) {
                out += c;
                i += 2;
                continue;
            }
            fail(i, "a closing brace without an opening one (write }} for a brace)");
        }
        if (c != QLatin1Char('{')) {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == QLatin1Char('{')) {
            out += c;
            i += 2;
            continue;
        }
        // Remembers the opening brace, so errors about the item as a whole point to its start and
        // not to where scanning stopped. No blank may stand between the brace and the index,
        // though blanks are skipped after it.
        const qsizetype start = i++;
        const int index = readNumber(i);
        skipBlanks(i);
        int width = 0;
        bool leftAligned = false;
        if (i < format.size() && format[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks(i);
            if (i < format.size() && format[i] == QLatin1Char('-')) {
                leftAligned = true;
                ++i;
            }
            width = readNumber(i);
            skipBlanks(i);
        }
        QStringView spec;
        if (i < format.size() && format[i] == QLatin1Char(':')) {
            // From the colon on blanks count: they belong to the specifier and are passed along
            // unchanged. The first closing brace ends it, even inside quotes, so a pattern cannot
            // contain one.
            const qsizetype specStart = ++i;
            while (i < format.size() && format[i] != QLatin1Char('}')) {
                if (format[i] == QLatin1Char('{')) fail(i, "an opening brace inside a format item");
                ++i;
            }
            spec = format.mid(specStart, i - specStart);
        }
        if (i >= format.size() || format[i] != QLatin1Char('}')) fail(start, "an unclosed format item");
        ++i;
        // The syntax is checked before the index, which guards the iterator arithmetic below.
        // Arguments that no item refers to are ignored.
        if (index >= qsizetype(args.size())) fail(start, "the item's index has no argument");
        const QString text = FormatValue(locale, *(args.begin() + index), spec);
        // The width is a minimum: "{0,6:N1}" with 2.5 in an English locale pads "2.5" with three
        // blanks in front, and "{0,-6:N1}" puts them behind. Text longer than the width is kept
        // whole, because max() turns the negative difference into no padding.
        const QString padding(std::max<qsizetype>(0, width - text.size()), QLatin1Char(' '));
        // The text is appended to the output and never scanned again, so braces inside an argument
        // come out as they are.
        out += leftAligned ? text + padding : padding + text;
    }
    return out;
}

}  // namespace toolkit
