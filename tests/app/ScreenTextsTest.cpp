#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <optional>

#include "app/shell/StringResources.h"
#include "app/viewmodels/StoreFinderViewModel.h"

using namespace brevinkart;

namespace {

// Texts that name an action, a count or a mode must say what the screen does.
struct ScreenText {
    const char* key;
    QString (*text)();
    const char* english;  // a word the English text must hold
    const char* swedish;  // and the Swedish one
};

class ScreenTextsTest : public ::testing::TestWithParam<ScreenText> {
protected:
    void TearDown() override { StringResources::SetCulture(std::nullopt); }
};

TEST_P(ScreenTextsTest, SaysWhatTheScreenDoes) {
    const ScreenText& c = GetParam();
    StringResources::SetCulture(QLocale(QStringLiteral("en-GB")));
    EXPECT_TRUE(c.text().contains(QLatin1String(c.english), Qt::CaseInsensitive))
        << c.key << ": " << c.text().toStdString();
    StringResources::SetCulture(QLocale(QStringLiteral("sv-SE")));
    EXPECT_TRUE(c.text().contains(QString::fromUtf8(c.swedish), Qt::CaseInsensitive))
        << c.key << ": " << c.text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ScreenTextsTest,
    ::testing::Values(
        // Store pages: segment 0 lists every store by name, 1 the nearest first, 2 the map.
        ScreenText{"StoreSegmentTitle0", &StringResources::StoreSegmentTitle0, "all", "alla"},
        ScreenText{"StoreSegmentTitle1", &StringResources::StoreSegmentTitle1, "nearest", "närmast"},
        ScreenText{"StoreSegmentTitle2", &StringResources::StoreSegmentTitle2, "map", "karta"},
        // The saved list asks whether to add the scanned product, and clearing removes every product.
        ScreenText{"ConfirmItemActionText", &StringResources::ConfirmItemActionText, "add", "lägga till"},
        ScreenText{"ConfirmActionText", &StringResources::ConfirmActionText, "all products", "alla produkter"},
        // Page kind 1 is the store list.
        ScreenText{"MenuEntry6Title", &StringResources::MenuEntry6Title, "stores", "butiker"},
        // Registration statuses 2 (unknown number) and 3 (wrong code).
        ScreenText{"RegistrationStatusText2", &StringResources::RegistrationStatusText2, "number", "kortnumret"},
        ScreenText{"RegistrationStatusText3", &StringResources::RegistrationStatusText3, "code", "koden"},
        // The list-name dialog's second button closes it.
        ScreenText{"FeaturePage05SecondButtonText", &StringResources::FeaturePage05SecondButtonText, "close", "stäng"}),
    [](const auto& info) { return std::string(info.param.key); });

// The store finder refuses a search shorter than its minimum; the hint names that minimum.
TEST(ScreenTexts, TheTooShortHintNamesTheFindersMinimum) {
    static const char* const english[] = {"zero", "one", "two", "three", "four", "five"};
    static const char* const swedish[] = {"noll", "ett", "två", "tre", "fyra", "fem"};
    const int minimum = StoreFinderViewModel::MinimumSearchLength;
    ASSERT_LT(minimum, 6);
    StringResources::SetCulture(QLocale(QStringLiteral("en-GB")));
    EXPECT_TRUE(StringResources::SearchTooShortText().contains(QLatin1String(english[minimum])));
    StringResources::SetCulture(QLocale(QStringLiteral("sv-SE")));
    EXPECT_TRUE(StringResources::SearchTooShortText().contains(QString::fromUtf8(swedish[minimum])));
    StringResources::SetCulture(std::nullopt);
}

}  // namespace
