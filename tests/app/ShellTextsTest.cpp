/*
 * Tests how the app finds its texts: the getters over the built-in string tables, the table
 * look-up beneath them, the message names and the texts for enum codes. The built-in tables are
 * checked against the declared keys in both directions, while the look-up order is tested on small
 * tables written to a temporary folder. Culture and default locale are process-wide state, so
 * tests that change them hold a guard that puts both back. The message names are also sent through
 * the messaging centre to see who receives them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QObject>
#include <QSet>
#include <memory>

#include "app/shell/AppConstants.h"
#include "app/shell/EnumTextMap.h"
#include "app/shell/StringResourceManager.h"
#include "app/shell/StringResources.h"
#include "tests/support/TempFolder.h"
#include "toolkit/messaging/MessagingCenter.h"

using brevinkart::AppConstants;
using brevinkart::EnumTextMap;
using brevinkart::StringResourceManager;
using brevinkart::StringResources;

namespace {

// A file that cannot be opened and one that does not parse to an object both give an empty object,
// so callers must check for that before they trust a comparison.
QJsonObject ReadTable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// ASSERT macros return from the function they stand in, so this helper must return void, and a
// failure here ends the helper but not the test that called it. The file is closed when it goes
// out of scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Restores the look-up culture and the default locale whatever a test set.
class CultureGuard {
public:
    // A default-constructed QLocale is a copy of the current default, which is how the old setting
    // is captured.
    CultureGuard() : culture_(StringResources::Culture()), locale_(QLocale()) {}
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    // Otherwise later tests would run in the wrong language.
    ~CultureGuard() {
        StringResources::SetCulture(culture_);
        QLocale::setDefault(locale_);
    }

private:
    std::optional<QLocale> culture_;
    QLocale locale_;
};

}  // namespace

TEST(StringResources, EveryKeyHasAnEnglishAndASwedishTextAndTheTablesHoldNoOtherKeys) {
    const QJsonObject english = ReadTable(QStringLiteral(":/app/shell/strings/strings.json"));
    const QJsonObject swedish = ReadTable(QStringLiteral(":/app/shell/strings/strings.sv.json"));
    ASSERT_FALSE(english.isEmpty());
    ASSERT_FALSE(swedish.isEmpty());

    const QStringList& keys = StringResources::Keys();
    // A set drops repeats, so it is smaller than the list as soon as one key occurs twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << "a key is declared twice";
    for (const QString& key : keys) {
        // A missing key, a value that is not a string and a text of blanks all end up empty after
        // trimming, so this one check catches all three.
        EXPECT_FALSE(english.value(key).toString().trimmed().isEmpty()) << "no English text for " << key.toStdString();
        EXPECT_FALSE(swedish.value(key).toString().trimmed().isEmpty()) << "no Swedish text for " << key.toStdString();
    }
    // The opposite direction: a table entry without a declared key could not be reached through a
    // getter, for instance after a key was renamed in only one place.
    for (const QJsonObject& table : {english, swedish}) {
        for (const QString& key : table.keys()) {
            EXPECT_TRUE(keys.contains(key)) << key.toStdString() << " has no getter";
        }
    }
}

TEST(StringResources, GettersFollowTheCultureAndFallBackToEnglish) {
    CultureGuard guard;
    struct Case {
        const char* culture;
        QString expected;
    };
    // The four cases take two paths: sv_SE and sv_FI share the Swedish table, while en_GB and
    // fr_FR both end in the neutral English one.
    const Case cases[] = {
        {"sv_SE", QStringLiteral("Något gick fel")},        // language and region: the language's table
        {"sv_FI", QStringLiteral("Något gick fel")},        // another region of the same language
        {"en_GB", QStringLiteral("Something went wrong")},  // the neutral table
        {"fr_FR", QStringLiteral("Something went wrong")},  // a language without a table
    };
    for (const Case& c : cases) {
        StringResources::SetCulture(QLocale(QString::fromLatin1(c.culture)));
        EXPECT_EQ(StringResources::ErrorAlertTitle(), c.expected) << c.culture;
    }
}

TEST(StringResources, WithoutACultureTheApplicationLocaleDecides) {
    CultureGuard guard;
    // Clearing the culture is what makes the default locale count. The text then follows each
    // later change of that locale without another call to SetCulture.
    StringResources::SetCulture(std::nullopt);
    QLocale::setDefault(QLocale(QStringLiteral("sv_SE")));
    EXPECT_EQ(StringResources::RetryButtonText(), QStringLiteral("Försök igen"));
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(StringResources::RetryButtonText(), QStringLiteral("Try again"));
}

TEST(StringResources, AMissingKeyIsNull) {
    CultureGuard guard;
    StringResources::SetCulture(QLocale(QStringLiteral("sv_SE")));
    // The result must be null and not just empty, so that a caller can tell an unknown key from a
    // blank text.
    EXPECT_TRUE(StringResources::Get(QStringLiteral("NoSuchKey")).isNull());
}

// Writes three tables that hold fewer keys the narrower the culture: C is only in the neutral one,
// A also in the Swedish one, and B in all three. The values name their table, so a result shows
// where it was found.
class StringResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(folder.FilePath(QStringLiteral("t.json")),
                  R"({"A": "neutral A", "B": "neutral B", "C": "neutral C"})");
        WriteFile(folder.FilePath(QStringLiteral("t.sv.json")), R"({"A": "sv A", "B": "sv B"})");
        WriteFile(folder.FilePath(QStringLiteral("t.sv-FI.json")), R"({"B": "sv-FI B"})");
    }

    testsupport::TempFolder folder;
};

TEST_F(StringResourceManagerTest, LooksAKeyUpAlongTheCultureChain) {
    // The manager gets the path without culture or extension and adds those itself, so "t" stands
    // for t.json, t.sv.json and t.sv-FI.json.
    const StringResourceManager manager(folder.FilePath(QStringLiteral("t")));
    struct Case {
        const char* culture;
        const char* key;
        const char* expected;  // null: no text
    };
    // For sv-FI and C the look-up tries t.sv-FI.json, then t.sv.json, and finds the text in
    // t.json. An empty name and "C" name no language with a table, so they go to the neutral
    // table.
    const Case cases[] = {
        {"sv-FI", "B", "sv-FI B"},    // the regional table wins
        {"sv-FI", "A", "sv A"},       // not there: the language's table
        {"sv-FI", "C", "neutral C"},  // not there either: the neutral table
        {"sv_FI", "B", "sv-FI B"},    // Qt's form of the name
        {"sv-SE", "B", "sv B"},       // no table for the region
        {"de-DE", "A", "neutral A"}, {"", "A", "neutral A"},
        {"C", "A", "neutral A"},     {"sv-FI", "D", nullptr},  // nowhere
    };
    for (const Case& c : cases) {
        const QString text = manager.GetString(QString::fromLatin1(c.key), QString::fromLatin1(c.culture));
        if (c.expected) {
            EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.culture << " " << c.key;
        } else {
            EXPECT_TRUE(text.isNull()) << c.culture << " " << c.key;
        }
    }
}

TEST_F(StringResourceManagerTest, ABrokenTableIsReportedNotSkipped) {
    // Two kinds of damage: a valid file whose value is a number, and a file that is not JSON at
    // all.
    WriteFile(folder.FilePath(QStringLiteral("t.nb.json")), R"({"A": 7})");
    WriteFile(folder.FilePath(QStringLiteral("t.da.json")), "not json");
    const StringResourceManager manager(folder.FilePath(QStringLiteral("t")));
    // There is no table for nb-NO, so the look-up moves on to the broken nb table. It must stop
    // there with an error, although the neutral table has a text for A.
    EXPECT_THROW(manager.GetString(QStringLiteral("A"), QStringLiteral("nb-NO")), std::runtime_error);
    EXPECT_THROW(manager.GetString(QStringLiteral("A"), QStringLiteral("da")), std::runtime_error);
    // The damage stays with its own culture: the same manager still answers from the intact
    // Swedish table.
    EXPECT_EQ(manager.GetString(QStringLiteral("A"), QStringLiteral("sv")), QStringLiteral("sv A"));
}

// Messages are told apart by their text, so two equal ones would reach each other's subscribers.
// The two index checks also pin the order of the list, with 21 as its last position.
TEST(AppConstants, TheTwentyTwoTextsAreDistinct) {
    const QStringList all = AppConstants::All();
    ASSERT_EQ(all.size(), 22);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 22);
    EXPECT_EQ(all.at(12), AppConstants::ConfirmActionMessage);
    EXPECT_EQ(all.at(21), AppConstants::ReloadMessage);
}

TEST(AppConstants, AMessageReachesLiveSubscribersOnly) {
    int received = 0;
    auto gone = std::make_unique<QObject>();
    QObject stays;
    QObject sender;
    // The two handlers add different amounts, so the sum tells who was called: 1 is the living
    // subscriber alone, 100 the destroyed one, and 101 both.
    toolkit::MessagingCenter::Subscribe<QString>(gone.get(), AppConstants::ConfirmActionMessage,
                                                 [&](QObject*, const QString&) { received += 100; });
    toolkit::MessagingCenter::Subscribe<QString>(&stays, AppConstants::ConfirmActionMessage,
                                                 [&](QObject*, const QString&) { received += 1; });
    // The first subscriber is destroyed without unsubscribing, so the messaging centre has to
    // notice by itself that it is gone.
    gone.reset();

    toolkit::MessagingCenter::Send<QString>(&sender, AppConstants::ConfirmActionMessage, QStringLiteral("clear"));
    // No subscriber at all: dropped without a failure.
    toolkit::MessagingCenter::Send<int>(&sender, AppConstants::PageKindSelectedMessage, 3);

    EXPECT_EQ(received, 1);
    // The handler refers to a local variable of this test, so the subscription is removed before
    // that variable goes away.
    toolkit::MessagingCenter::Unsubscribe(&stays, AppConstants::ConfirmActionMessage);
}

TEST(EnumTextMap, HoldsTheFiveCodesInTheCurrentLanguage) {
    CultureGuard guard;
    StringResources::SetCulture(QLocale(QStringLiteral("en_GB")));
    const auto english = EnumTextMap::Texts();
    ASSERT_EQ(english.size(), 5u);
    // The keys are sorted, so the first and last entries are the lowest and highest codes. Five
    // distinct keys from 0 to 4 leave no gap.
    EXPECT_EQ(english.begin()->first, 0);
    EXPECT_EQ(english.rbegin()->first, 4);
    // Code 0 orders the saved list by product name, code 1 by product number.
    EXPECT_EQ(english.at(0), QStringLiteral("Name"));
    EXPECT_EQ(english.at(1), QStringLiteral("Product number"));
    // The codes just past either end give no value instead of an empty text or an exception.
    EXPECT_FALSE(EnumTextMap::Text(5).has_value());
    EXPECT_FALSE(EnumTextMap::Text(-1).has_value());

    // The texts are looked up at each call, so the change of culture shows at once. The map
    // fetched earlier keeps its English texts.
    StringResources::SetCulture(QLocale(QStringLiteral("sv_SE")));
    EXPECT_EQ(EnumTextMap::Text(0), QStringLiteral("Namn"));
}
