/*
 * Walks through the app once for each language and gathers the texts that are in the wrong
 * language or cut short. The test opens one screen after another, and its look helper takes a
 * screenshot and passes the screen to Misreadings, which compares what is drawn with the string
 * tables. Findings from all screens collect in one list that is checked at the end, so a single
 * run reports them together. The parameters pair a country to tap with the language expected from
 * it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSet>

#include "app/shell/StringResources.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/JourneyTexts.h"

namespace language_journey {

using journeys::JourneyApp;
using namespace std::chrono_literals;
using ::testing::IsEmpty;

struct Language {
    const char* country;   // as the first start's country list names it
    const char* code;      // the string table the app should speak
    // Must differ from code, or no text would count as foreign and the check would find nothing
    // untranslated.
    const char* other;     // the table whose texts must not show
};

QString Text(const QString& key, const char* code) {
    return brevinkart::StringResources::ResourceManager().GetString(key, QString::fromLatin1(code));
}

// What a screen says wrongly in `language`: texts of the other language where the two differ, and the
// app's own texts cut short.
QStringList Misreadings(JourneyApp& app, const Language& language, const QString& screen) {
    QSet<QString> own;
    QSet<QString> foreign;
    for (const QString& key : brevinkart::StringResources::Keys()) {
        const QString mine = Text(key, language.code);
        const QString theirs = Text(key, language.other);
        own.insert(mine);
        // Texts that are the same in both tables prove nothing. Those with a placeholder are drawn
        // with a value filled in, so the whole-text comparison below could not match them.
        if (mine != theirs && !theirs.contains(QLatin1Char('{'))) foreign.insert(theirs);
    }
    QStringList found;
    // A text of the other language can also be this language's text under another key, so own has
    // the last word. Only whole texts are compared, not parts of longer ones.
    for (const QString& text : app.DrawnTexts())
        if (foreign.contains(text) && !own.contains(text))
            found.append(screen + QStringLiteral(": untranslated \"") + text + QLatin1Char('"'));
    // Only texts from the table count here; a long product name that is cut is not reported.
    for (const QString& text : app.CutTexts())
        if (own.contains(text)) found.append(screen + QStringLiteral(": cut \"") + text + QLatin1Char('"'));
    const QString title = app.BarTitle();
    // U+2026 is the ellipsis that ends a shortened title. Unlike the texts above, a title is
    // reported wherever its words come from.
    if (title.endsWith(QChar(0x2026))) found.append(screen + QStringLiteral(": title cut \"") + title + QLatin1Char('"'));
    return found;
}

class LanguageJourney : public ::testing::TestWithParam<Language> {};

// Every screen a customer reaches from the menu and a search speaks one language, the one chosen,
// and none of the app's own texts is cut for lack of room.
TEST_P(LanguageJourney, EveryScreenSpeaksTheChosenLanguageInFull) {
    const Language language = GetParam();
    journeys::Journey journey;
    journey.Leg([&](JourneyApp& app) {
        // Outlives the single looks. A failing ASSERT leaves the leg before the final check, so
        // the findings gathered until then are not reported.
        QStringList wrong;
        int shot = 0;
        const auto look = [&](const QString& screen) {
            // Let pictures and late texts arrive before reading.
            JourneyApp::WaitFor([] { return false; }, 300ms);
            // The running number keeps the pictures in the order of the walk: the first Swedish
            // one is journey-language-sv-1-start.
            app.Screenshot(QStringLiteral("journey-language-%1-%2-%3")
                               .arg(QLatin1String(language.code))
                               .arg(++shot)
                               .arg(screen));
            wrong += Misreadings(app, language, screen);
        };
        const auto menu = [&](const char* key, const QString& screen) {
            // An entry that cannot be reached is noted rather than asserted, so the remaining
            // screens are still read.
            if (!app.OpenFromMenu(Text(QString::fromLatin1(key), language.code))) {
                wrong.append(screen + QStringLiteral(": not reached from the menu"));
                return;
            }
            JourneyApp::WaitFor([&] { return app.VisiblePage() != QStringLiteral("MenuPage"); });
            look(screen);
        };
        ASSERT_TRUE(journeys::StartIn(app, QString::fromLatin1(language.country)));
        look(QStringLiteral("start"));
        // The menu is opened by hand here, not with OpenFromMenu, because it has to stay open to
        // be read itself. The entry tapped afterwards leads back to the start page, where the
        // search begins.
        ASSERT_TRUE(app.TapItem(QStringLiteral("menuButton")));
        ASSERT_TRUE(app.WaitForText(Text(QStringLiteral("MenuEntry1Title"), language.code)));
        look(QStringLiteral("menu"));
        ASSERT_TRUE(app.TapText(Text(QStringLiteral("MenuEntry4Title"), language.code)));
        ASSERT_TRUE(app.WaitForPage(QStringLiteral("StartPage"))) << app.VisiblePage().toStdString();
        ASSERT_TRUE(journeys::SearchFromStart(app, QStringLiteral("organic")));
        look(QStringLiteral("search"));
        // first() needs a list that is not empty; SearchFromStart has waited for at least one
        // name.
        const QString product = journeys::DrawnProductNames(app).first();
        ASSERT_TRUE(app.TapText(product));
        // Eight characters are enough to tell "Apples O" from "Apples C", and a title shortened
        // further on still passes here, so that look can report it.
        ASSERT_TRUE(JourneyApp::WaitFor([&] { return app.BarTitle().startsWith(product.left(8)); }));
        look(QStringLiteral("product"));
        menu("MenuEntry1Title", QStringLiteral("saved-list"));
        menu("MenuEntry3Title", QStringLiteral("categories"));
        menu("MenuEntry6Title", QStringLiteral("stores"));
        menu("MenuEntry7Title", QStringLiteral("settings"));
        menu("FeaturePage02Title", QStringLiteral("information"));
        menu("FeaturePage01Title", QStringLiteral("loyalty-card"));
        EXPECT_THAT(wrong, IsEmpty());
    });
}

// The code becomes the end of the test's name, so it must be unique among the values and hold only
// letters, digits or underscores. Choosing Finland (Finnish) is expected to give the English
// texts.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageJourney,
                         ::testing::Values(Language{"Sweden", "sv", "en"}, Language{"Finland (Finnish)", "en", "sv"}),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace language_journey
