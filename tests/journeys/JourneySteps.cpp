#include "tests/journeys/JourneySteps.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>

#include "tests/journeys/JourneyTexts.h"

namespace journeys {

::testing::AssertionResult StartIn(JourneyApp& app, const QString& country) {
    if (auto tapped = app.TapText(country); !tapped) return tapped;
    if (!app.WaitForPage(QStringLiteral("StartPage")) || !app.WaitForText(QStringLiteral("Brevinkart Dalnas")))
        return ::testing::AssertionFailure() << "no start page with the nearest store after choosing "
                                             << country.toStdString() << "; on " << app.VisiblePage().toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SearchFromStart(JourneyApp& app, const QString& words) {
    if (auto tapped = app.TapItem(QStringLiteral("SearchBox")); !tapped) return tapped;
    app.Type(words + QLatin1Char('\n'));
    if (!app.WaitForPage(QStringLiteral("ProductSearchPage")))
        return ::testing::AssertionFailure() << "no search page; on " << app.VisiblePage().toStdString();
    if (!JourneyApp::WaitFor([&] { return !DrawnProductNames(app).isEmpty(); }))
        return ::testing::AssertionFailure() << "no rows for \"" << words.toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

qint64 ShownResultCount(JourneyApp& app) {
    QQuickItem* bar = app.FindItem(QStringLiteral("ResultBarLabel"));
    if (!bar) return -1;
    const QString format = Sv("ResultCountFormat");
    const qsizetype at = format.indexOf(QStringLiteral("{0}"));
    const QString before = format.left(at);
    const QString after = format.mid(at + 3);
    const QString text = bar->property("text").toString();
    if (at < 0 || !text.startsWith(before) || !text.endsWith(after)) return -1;
    bool ok = false;
    const qint64 count = text.mid(before.size(), text.size() - before.size() - after.size()).toLongLong(&ok);
    return ok ? count : -1;
}

QStringList DrawnProductNames(JourneyApp& app) {
    auto labels = app.FindItems(QStringLiteral("productName"));
    std::sort(labels.begin(), labels.end(),
              [&](QQuickItem* a, QQuickItem* b) { return app.DrawnRect(a).top() < app.DrawnRect(b).top(); });
    QStringList names;
    for (QQuickItem* label : labels) names.append(label->property("text").toString());
    return names;
}

QString StoredText(const QString& databasePath, const QString& key) {
    // The settings and the object cache: rows of (Key, Value) in SettingsRecord and CacheRecord.
    SQLite::Database database(databasePath.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement query(database,
                            "SELECT Value FROM SettingsRecord WHERE Key = ?1 UNION ALL "
                            "SELECT Value FROM CacheRecord WHERE Key = ?1");
    query.bind(1, key.toStdString());
    return query.executeStep() ? QString::fromStdString(query.getColumn(0).getString()) : QString();
}

}  // namespace journeys
