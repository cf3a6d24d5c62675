/*
 * Carries out the actions and readings that the journeys share, working through a JourneyApp. The
 * action steps tap or type, then wait for the effect to show before they return, and the first
 * failure is handed straight back to the caller. The readers look afresh at each call and keep
 * nothing, so the steps can use them as conditions to poll. StoredText goes past the window to the
 * database file, which is how AddFromSearch knows that a product was really stored.
 */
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
    // The box keeps the last search's words when the start page is shown again.
    app.ClearField();
    app.Type(words + QLatin1Char('\n'));
    if (!app.WaitForPage(QStringLiteral("ProductSearchPage")))
        return ::testing::AssertionFailure() << "no search page; on " << app.VisiblePage().toStdString();
    // The page can be on top before its rows are, so callers that index into the names rely on
    // this second wait.
    if (!JourneyApp::WaitFor([&] { return !DrawnProductNames(app).isEmpty(); }))
        return ::testing::AssertionFailure() << "no rows for \"" << words.toStdString() << "\" on " << app.VisiblePage()
                                             << ": " << app.DrawnTexts().join(QStringLiteral(" | "));
    return ::testing::AssertionSuccess();
}

// Cuts away the words that the Swedish format puts around the number. With "{0} produkter", before
// is empty and after has 10 characters, so the 13 characters of "117 produkter" leave 3, read as
// 117. A label worded otherwise gives -1.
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
    // toLongLong answers 0 for text that is no number, so ok is what keeps a real count of 0 apart
    // from a failure.
    return ok ? count : -1;
}

QStringList DrawnProductNames(JourneyApp& app) {
    auto labels = app.FindItems(QStringLiteral("productName"));
    // AddFromSearch uses the index in this list as the row number, so the order must be the one on
    // screen. Labels with equal tops come in no particular order.
    std::sort(labels.begin(), labels.end(),
              [&](QQuickItem* a, QQuickItem* b) { return app.DrawnRect(a).top() < app.DrawnRect(b).top(); });
    QStringList names;
    for (QQuickItem* label : labels) names.append(label->property("text").toString());
    return names;
}

QString StoredText(const QString& databasePath, const QString& key) {
    // The settings and the object cache: rows of (Key, Value) in SettingsRecord and CacheRecord.
    SQLite::Database database(databasePath.toStdString(), SQLite::OPEN_READONLY);
    // Both halves use ?1, so the single bind below fills them both. Only the first row is read,
    // even if both tables hold the key.
    SQLite::Statement query(database,
                            "SELECT Value FROM SettingsRecord WHERE Key = ?1 UNION ALL "
                            "SELECT Value FROM CacheRecord WHERE Key = ?1");
    query.bind(1, key.toStdString());
    return query.executeStep() ? QString::fromStdString(query.getColumn(0).getString()) : QString();
}

QQuickItem* FindIn(QQuickItem* within, const QString& objectName) {
    if (!within) return nullptr;
    if (within->objectName() == objectName) return within;
    // Depth first: a match deep inside an earlier child wins over a direct child that comes later.
    for (QQuickItem* child : within->childItems())
        if (QQuickItem* found = FindIn(child, objectName)) return found;
    return nullptr;
}

namespace {

// The quantity box of the row that draws `name`: the first one inside the nearest item around the
// name that holds one.
QQuickItem* QuantityBoxBeside(QQuickItem* name) {
    // Climbing one parent at a time finds the box in the name's own row before the search widens
    // to the list, as long as that row has a box.
    for (QQuickItem* up = name->parentItem(); up; up = up->parentItem())
        if (QQuickItem* box = FindIn(up, QStringLiteral("QuantityEntry"))) return box;
    return nullptr;
}

}  // namespace

// Names are the keys, so of two rows with the same name the later one found stays. Names without a
// box are left out.
QMap<QString, QString> DrawnQuantities(JourneyApp& app) {
    QMap<QString, QString> quantities;
    for (QQuickItem* name : app.FindItems(QStringLiteral("NameLabel")))
        if (QQuickItem* box = QuantityBoxBeside(name))
            quantities.insert(name->property("text").toString(), box->property("text").toString());
    return quantities;
}

::testing::AssertionResult SetQuantity(JourneyApp& app, const QString& product, const QString& quantity,
                                       const QString& expected, Typing typing) {
    QQuickItem* box = nullptr;
    // There is no break: the last match wins, as in DrawnQuantities, so the wait below reads the
    // same row that was typed into.
    for (QQuickItem* name : app.FindItems(QStringLiteral("NameLabel")))
        if (name->property("text").toString() == product) box = QuantityBoxBeside(name);
    if (!box) return ::testing::AssertionFailure() << "no quantity box for " << product.toStdString();
    if (auto tapped = app.Tap(box); !tapped) return tapped;
    if (typing == Typing::Replacing) app.ClearField();
    app.Type(quantity + QLatin1Char('\n'));
    // The test is for null, not empty: the default argument is null and means the quantity itself,
    // while an empty but non-null string asks for an empty box. That also holds when the row is no
    // longer drawn, since value() then answers a null string, which compares equal to an empty
    // one.
    const QString shown = expected.isNull() ? quantity : expected;
    if (!JourneyApp::WaitFor([&] { return DrawnQuantities(app).value(product) == shown; }))
        return ::testing::AssertionFailure()
               << product.toStdString() << " shows " << DrawnQuantities(app).value(product).toStdString()
               << " after typing " << quantity.toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AddFromSearch(JourneyApp& app, int row, QString* added) {
    // Only row 0 searches. Higher rows expect the results page that the closing Back() of an
    // earlier call returned to, so start with 0.
    if (row == 0)
        if (auto found = SearchFromStart(app, QStringLiteral("organic")); !found) return found;
    if (!app.WaitForPage(QStringLiteral("ProductSearchPage")))
        return ::testing::AssertionFailure()
               << "no results; on " << app.VisiblePage() << ": " << app.DrawnTexts().join(QStringLiteral(" | "));
    const QStringList names = DrawnProductNames(app);
    if (names.size() <= row) return ::testing::AssertionFailure() << "too few rows";
    const QString product = names.at(row);
    if (auto tapped = app.TapText(product); !tapped) return tapped;
    if (!app.WaitFor([&] { return app.BarTitle() == product; }))
        return ::testing::AssertionFailure() << "no product page for " << product.toStdString();
    const auto stored = [&] { return StoredText(app.DatabasePath(), QStringLiteral("saved-product-lists")); };
    // Must be read before the tap, or a quick save would already be in it and the wait would see
    // no change. When nothing is stored yet this is empty, and the first save counts as the
    // change.
    const QString before = stored();
    if (auto tapped = app.TapText(Sv("AddToListButtonText")); !tapped) return tapped;
    if (!app.WaitFor([&] { return stored() != before; })) return ::testing::AssertionFailure() << "nothing added";
    if (added) *added = product;
    // The added toast says so, and lies over the bar, back button and all, until it goes.
    if (!app.WaitForText(Sv("ProductActionToastText")))
        return ::testing::AssertionFailure()
               << "no added toast; drawn " << app.DrawnTexts().join(QStringLiteral(" | "));
    if (!app.WaitForNoText(Sv("ProductActionToastText")))
        return ::testing::AssertionFailure() << "the added toast stays";
    return app.Back();
}

}  // namespace journeys
