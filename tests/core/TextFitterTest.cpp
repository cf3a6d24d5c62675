#include <gtest/gtest.h>

#include "core/services/ServiceResolver.h"
#include "core/services/TextFitter.h"
#include "tests/core/FakeTextMeasurer.h"

namespace {

using brevinkart::TextFitter;
using testsupport::FakeTextMeasurer;

// The fake measures 10 per UTF-16 unit; the ellipsis is one unit.
class TextFitterTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeTextMeasurer> measurer = std::make_shared<FakeTextMeasurer>();
    TextFitter fitter{measurer};
    QFont font;
};

TEST_F(TextFitterTest, EllipsisCutsAtEitherEnd) {
    struct Case {
        const char* text;
        double maximum;
        bool atStart;
        const char* expected;
    };
    const Case cases[] = {
        {"Hello", 60, false, "Hello"},  // fits together with the ellipsis: no ellipsis
        {"Hello", 59, false, "Hell\u2026"},
        {"Hello", 35, false, "He\u2026"},
        {"Hello", 20, false, "H\u2026"},  // at least one character stays
        {"Hello", 60, true, "Hello"},
        {"Hello", 35, true, "\u2026lo"},
        {"Hello", 20, true, "\u2026o"},
        // A character of two UTF-16 units is kept or dropped whole.
        {"ab\U0001F600", 40, false, "ab\u2026"},
        {"\U0001F600ab", 40, true, "\u2026ab"},
        {"e\u0301tat", 50, true, "\u2026tat"},  // a letter with its accent mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.maximum);
        EXPECT_EQ(fitter.FitWithEllipsis(QString::fromUtf8(c.text), font, c.maximum, c.atStart),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(TextFitterTest, EllipsisFailsWhenNotEvenOneCharacterFits) {
    struct Case {
        const char* text;
        double maximum;
    };
    const Case cases[] = {{"Hello", 19}, {"H", 10}, {"", 5}, {"\U0001F600", 20}, {"Hello", 0}, {"Hello", -50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THROW(fitter.FitWithEllipsis(QString::fromUtf8(c.text), font, c.maximum, false), std::out_of_range);
        EXPECT_THROW(fitter.FitWithEllipsis(QString::fromUtf8(c.text), font, c.maximum, true), std::out_of_range);
    }
}

TEST_F(TextFitterTest, WordsThatFitStayUnchanged) { EXPECT_EQ(fitter.FitWords("ab cd", font, ' ', 51, 10), "ab cd"); }

TEST_F(TextFitterTest, EveryWordIsFollowedByTheSeparator) {
    // Not narrower than the maximum, but no word is long: only separators change.
    EXPECT_EQ(fitter.FitWords("ab cd", font, ' ', 50, 100), "ab cd ");
    EXPECT_EQ(fitter.FitWords("ab;;cd", font, ';', 10, 100), "ab;;cd;");
}

TEST_F(TextFitterTest, LongWordsShareTheOverflowEqually) {
    // 240 wide, maximum 200: each of the two long words gives up 20 of its 100.
    EXPECT_EQ(fitter.FitWords("aaaaaaaaaa bbbbbbbbbb cc", font, ' ', 200, 50),
              QString::fromUtf8("aaaaaaa\u2026 bbbbbbb\u2026 cc "));
    // One long word takes the whole overflow of 40.
    EXPECT_EQ(fitter.FitWords("aaaaaaaaaa cc", font, ' ', 90, 50), QString::fromUtf8("aaaaa\u2026 cc "));
}

TEST_F(TextFitterTest, WordsThatCannotGiveUpTheirShareFailWithoutHanging) {
    struct Case {
        const char* text;
        int maximum;
        int longWordWidth;
    };
    const Case cases[] = {
        {"aaaaaa bbbbbbbbbbbbbbbbbbbb", 100, 50},  // the first word is narrower than its share
        {"aaaaaa", 0, 50},                         // a maximum of zero
        {"aaaaaa", -30, 50},                       // a maximum below zero
        {"a", -30, 0},                             // a one-character word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THROW(fitter.FitWords(QString::fromUtf8(c.text), font, ' ', c.maximum, c.longWordWidth),
                     std::out_of_range);
    }
    // Without long words a maximum below zero has nothing to cut.
    EXPECT_EQ(fitter.FitWords("ab cd", font, ' ', -30, 100), "ab cd ");
}

TEST_F(TextFitterTest, MeasuresEachCandidateOnce) {
    fitter.FitWithEllipsis("Hello", font, 35, false);
    EXPECT_EQ(measurer->Measured, (QStringList{"Hello\u2026", "Hell\u2026", "Hel\u2026", "He\u2026"}));
}

// The resolver is set once per process; ctest runs each test in a process of
// its own, and a run of the whole program shares one container.
TEST(TextFitterResolution, LooksTheMeasurerUpThroughTheServiceResolver) {
    using brevinkart::ServiceResolver;
    if (!ServiceResolver::IsSet()) ServiceResolver::SetContainer(std::make_shared<toolkit::Container>());
    auto measurer = std::make_shared<FakeTextMeasurer>();
    ServiceResolver::Container()->RegisterInstance<brevinkart::TextMeasurer>(measurer);

    TextFitter fitter;
    EXPECT_EQ(fitter.FitWithEllipsis("Hello", QFont(), 35, false), QString::fromUtf8("He\u2026"));
    EXPECT_FALSE(measurer->Measured.isEmpty());
}

}  // namespace
