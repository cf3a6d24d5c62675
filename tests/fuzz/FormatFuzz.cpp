// The format engine: composite format texts and format specifiers. The first
// byte picks the culture, the rest is the text; a text the engine refuses
// must fail with std::invalid_argument and nothing else.
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "tests/fuzz/FuzzCheck.h"
#include "toolkit/text/Format.h"

namespace {

// Runs one formatting call and lets only a normal return or std::invalid_argument pass. Any other
// std::exception ends the process through fuzzing::Fail. The handler for std::invalid_argument has
// to stand first, since that type derives from std::exception and would otherwise be reported as a
// failure.
template <typename Call>
void Expect(Call call) {
    try {
        const QString text = call();
        (void)text;
    } catch (const std::invalid_argument&) {
    } catch (const std::exception& error) {
        fuzzing::Fail("formatting failed with something other than std::invalid_argument", error.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const QLocale locales[] = {QLocale::c(), QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("sv_SE")),
                                      QLocale(QStringLiteral("de_DE")), QLocale(QStringLiteral("ar_EG"))};
    // The remainder keeps every byte value inside the table: a first byte of 7 gives 7 % 5 = 2,
    // the Swedish locale. The size check above is what makes data[0] readable.
    const QLocale& locale = locales[data[0] % std::size(locales)];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    const QDateTime instant(QDate(2026, 3, 29), QTime(2, 30), QTimeZone::utc());
    // Mostly edge values: the lowest signed and highest unsigned 64-bit integers, the largest
    // double, NaN and a default-constructed argument.
    const toolkit::FormatArg args[] = {
        toolkit::FormatArg(std::numeric_limits<qint64>::min()),
        toolkit::FormatArg(std::numeric_limits<quint64>::max()),
        toolkit::FormatArg(-1234.5678),
        toolkit::FormatArg(std::numeric_limits<double>::max()),
        toolkit::FormatArg(std::numeric_limits<double>::quiet_NaN()),
        toolkit::FormatArg(true),
        toolkit::FormatArg(QStringLiteral("text")),
        toolkit::FormatArg(instant),
        toolkit::FormatArg(QDate(2026, 12, 24)),
        toolkit::FormatArg(QTime(23, 59, 59, 999)),
        toolkit::FormatArg(),
    };
    Expect([&] {
        return toolkit::FormatList(
            locale, text,
            {args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8], args[9], args[10]});
    });
    // The same text is now tried as the specifier of each value alone, because a text refused as a
    // composite format may still be accepted here.
    for (const auto& arg : args) Expect([&] { return toolkit::FormatValue(locale, arg, text); });
    return 0;
}
