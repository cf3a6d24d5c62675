/*
 * Checks text formatting with numbered placeholders, rounding and culture lookup. Most tests are
 * tables: a row holds a format text with its arguments, and the loop compares the result for one
 * or two cultures or expects an exception. FormatWith is the bridge from such a row to the
 * formatting call. One test replaces the current culture, which is shared state, and puts the old
 * one back at the end.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>

#include "toolkit/text/Culture.h"
#include "toolkit/text/Format.h"
#include "toolkit/text/Rounding.h"

namespace {

using toolkit::FormatArg;

struct FormatCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* english;  // en-US
    const char* german;   // de-DE
};

// The arguments are passed as a braced list, whose length is fixed in the source, so a vector
// needs one branch per size. Sizes other than one and two pass no arguments, so a row with three
// would need its own branch.
QString FormatWith(const QLocale& locale, const FormatCase& c) {
    switch (c.args.size()) {
        case 1:
            return toolkit::FormatList(locale, QString::fromUtf8(c.format), {c.args[0]});
        case 2:
            return toolkit::FormatList(locale, QString::fromUtf8(c.format), {c.args[0], c.args[1]});
        default:
            return toolkit::FormatList(locale, QString::fromUtf8(c.format), {});
    }
}

TEST(TextFormat, FillsFormatTextsInTwoCultures) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // A byte is written as a number, not as a character. The integer 9007199254740993 must keep
    // its last digit, which a detour through double would lose. With F1, 0.25 becomes 0.3, and
    // -0.04 rounds to zero and loses its sign. N without a digit count gives two decimals. Doubled
    // braces stand for literal ones, so "{{{0}}}" with 1 gives "{1}". A positive width pads on the
    // left, a negative one on the right, and a text longer than its width is not cut.
    const std::vector<FormatCase> cases = {
        // Default text forms: no grouping, the culture's decimal point.
        {"{0}", {42}, "42", "42"},
        {"{0}", {-1234}, "-1234", "-1234"},
        {"{0}", {2.5}, "2.5", "2,5"},
        {"{0}", {0.1 + 0.2}, "0.30000000000000004", "0,30000000000000004"},
        {"{0}", {1e20}, "1E+20", "1E+20"},
        {"{0}", {true}, "True", "True"},
        {"{0}", {FormatArg(QVariant())}, "", ""},
        {"{0} {1}", {"a", 7}, "a 7", "a 7"},
        {"{0}{1}", {QLatin1String("b"), QChar(u'c')}, "bc", "bc"},
        {"{0}", {std::uint8_t(200)}, "200", "200"},
        {"{1}-{0}-{1}", {1, 2}, "2-1-2", "2-1-2"},
        {"{{{0}}}", {1}, "{1}", "{1}"},
        // Standard numeric formats; midpoints go away from zero.
        {"{0:N2}", {1234567.891}, "1,234,567.89", "1.234.567,89"},
        {"{1:N2}", {0, 0.125}, "0.13", "0,13"},
        {"{0:N2}", {-1234.5}, "-1,234.50", "-1.234,50"},
        {"{0:N2}", {1234}, "1,234.00", "1.234,00"},
        {"{0:N0}", {2.5}, "3", "3"},
        {"{0:N}", {3.14159}, "3.14", "3,14"},
        {"{0:N2}", {Q_INT64_C(9007199254740993)}, "9,007,199,254,740,993.00", "9.007.199.254.740.993,00"},
        {"{0:F1}", {0.25}, "0.3", "0,3"},
        {"{0:F1}", {-0.04}, "0.0", "0,0"},
        {"{0:F2}", {12345.678}, "12345.68", "12345,68"},
        {"{0:F0}", {-7}, "-7", "-7"},
        {"{0:D3}", {7}, "007", "007"},
        {"{0:X2}", {10}, "0A", "0A"},
        {"{0:x}", {255}, "ff", "ff"},
        {"{0:G3}", {1234.5678}, "1.23E+03", "1,23E+03"},
        // Custom patterns.
        {"{0:0.00}", {7.5}, "7.50", "7,50"},
        {"{0:0.00}", {7}, "7.00", "7,00"},
        {"{0:0.00}", {-0.001}, "0.00", "0,00"},
        {"{0:#,##0.00}", {1234.5}, "1,234.50", "1.234,50"},
        {"{0:0.##}", {1.5}, "1.5", "1,5"},
        {"{0:0.##}", {2.0}, "2", "2"},
        {"{0:#.#}", {0.25}, ".3", ",3"},
        {"{0:00}", {5}, "05", "05"},
        {"{0:0.00' kr'}", {12.5}, "12.50 kr", "12,50 kr"},
        {"{0:0.0 km}", {2.25}, "2.3 km", "2,3 km"},
        // Alignment.
        {"[{0,5}]", {42}, "[   42]", "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]", "[42   ]"},
        {"[{0,6:F1}]", {3.14159}, "[   3.1]", "[   3,1]"},
        {"[{0,2}]", {"long"}, "[long]", "[long]"},
        // Dates and times.
        {"{0:HH:mm}-{1:HH:mm}", {QTime(9, 5), QTime(20, 0)}, "09:05-20:00", "09:05-20:00"},
        {"{0:d. MMMM}", {QDate(2026, 12, 24)}, "24. December", "24. Dezember"},
        {"{0:yyyy-MM-dd HH:mm}", {QDateTime(QDate(2026, 1, 2), QTime(3, 4))}, "2026-01-02 03:04", "2026-01-02 03:04"},
    };
    for (const FormatCase& c : cases) {
        // Names the format text in a failure message, as the rows have no names of their own.
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatWith(english, c), QString::fromUtf8(c.english));
        EXPECT_EQ(FormatWith(german, c), QString::fromUtf8(c.german));
    }
}

TEST(TextFormat, RejectsMalformedTextsAndSpecificationsThatDoNotFit) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The rows cover unbalanced braces, an index without an argument ("{1}" with one argument), a
    // missing or excessive width, an unclosed quote, and patterns such as percent or sections that
    // are not supported. X and D take whole numbers, so 1.5 is refused and not silently rounded.
    const std::vector<FormatCase> cases = {
        {"{0", {1}, "", ""},           {"{a}", {1}, "", ""},        {"}", {1}, "", ""},
        {"a } b", {1}, "", ""},        {"{1}", {1}, "", ""},        {"{}", {1}, "", ""},
        {"{0,}", {1}, "", ""},         {"{0:{0}}", {1}, "", ""},    {"{0:X}", {1.5}, "", ""},
        {"{0:D2}", {1.5}, "", ""},     {"{0:0%}", {0.5}, "", ""},   {"{0:0.0;-0.0}", {1.0}, "", ""},
        {"{0:Q2}", {1}, "", ""},       {"{0:abc}", {1}, "", ""},    {"{0:0,}", {1000}, "", ""},
        {"{0,99999999}", {1}, "", ""}, {"{0:0.0'}", {1.0}, "", ""},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_THROW(FormatWith(english, c), std::invalid_argument);
    }
}

TEST(TextFormat, NonFiniteNumbersHaveFixedTexts) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The format specification has no effect on these values: no decimals or padding are added.
    EXPECT_EQ(toolkit::Format(english, "{0:N2}", std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(toolkit::Format(english, "{0:0.00}", std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(toolkit::Format(english, "{0}", -std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(TextFormat, WithoutALocaleUsesTheCurrentUiCulture) {
    // The current culture is shared by the whole program, so the old one is kept and restored for
    // later tests. The expectations in between do not end the test when they fail, so the
    // restoring line is still reached.
    const QLocale before = toolkit::CurrentUiCulture();
    toolkit::SetCurrentUiCulture(toolkit::CultureFromName("de-DE"));
    // In US English the same call would give "1,234.6 / 0.5", so the expected text proves that the
    // new culture was used.
    EXPECT_EQ(toolkit::Format("{0:N1} / {1}", 1234.56, 0.5), "1.234,6 / 0,5");
    EXPECT_EQ(toolkit::CultureName(toolkit::CurrentUiCulture()), "de-DE");
    toolkit::SetCurrentUiCulture(before);
}

TEST(Rounding, RoundsHalvesToEvenOrAwayFromZero) {
    struct Case {
        double value;
        double toEven;
        double awayFromZero;
    };
    // The last value is 2^52 + 1, where doubles are whole numbers spaced 1 apart. Rounding by
    // adding 0.5 and taking the floor would give the next even number there. Since -0.0 compares
    // equal to 0.0, the comparison does not look at the sign of a zero.
    const Case cases[] = {
        {2.5, 2, 3},
        {3.5, 4, 4},
        {-2.5, -2, -3},
        {-3.5, -4, -4},
        {0.5, 0, 1},
        {-0.5, -0.0, -1},
        {1.5, 2, 2},
        {2.4999, 2, 2},
        {2.5001, 3, 3},
        {6.214, 6, 6},
        {7.0, 7, 7},
        {-0.2, -0.0, -0.0},
        {4503599627370497.0, 4503599627370497.0, 4503599627370497.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Without a second argument halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
        // 4.
        EXPECT_EQ(toolkit::Round(c.value), c.toEven);
        EXPECT_EQ(toolkit::Round(c.value, toolkit::MidpointRounding::AwayFromZero), c.awayFromZero);
    }
    // NaN is not equal even to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(toolkit::Round(std::nan(""))));
}

TEST(Culture, FindsCulturesByNameAndNamesThem) {
    // An underscore is accepted as separator on input, but the name is given back with a hyphen.
    const std::pair<const char*, const char*> known[] = {
        {"sv-SE", "sv-SE"}, {"nb-NO", "nb-NO"}, {"en_GB", "en-GB"}, {"fi-FI", "fi-FI"}, {"da-DK", "da-DK"},
    };
    for (const auto& [name, expected] : known) {
        SCOPED_TRACE(name);
        EXPECT_EQ(toolkit::CultureName(toolkit::CultureFromName(QString::fromUtf8(name))), QString::fromUtf8(expected));
    }
    EXPECT_EQ(toolkit::CultureFromName(""), QLocale::c());
    EXPECT_EQ(toolkit::CultureName(QLocale::c()), "");
    // A bare language leaves the region to Qt, so just the language is compared.
    EXPECT_EQ(toolkit::CultureFromName("sv").language(), QLocale::Swedish);

    // QLocale does not report an unknown name but falls back to another locale, so CultureFromName
    // has to detect these itself. The list includes a known language with an unknown region, a
    // language's English name, a surplus part and a wrong separator.
    for (const char* unknown : {"xx-YY", "sv-XX", "Swedish", "sv-SE-x", "C", "sv SE"}) {
        SCOPED_TRACE(unknown);
        EXPECT_THROW(toolkit::CultureFromName(QString::fromUtf8(unknown)), std::invalid_argument);
    }
}

}  // namespace
