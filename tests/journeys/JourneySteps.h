#pragma once

#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QStringList>

#include "tests/journeys/JourneyApp.h"

namespace journeys {

// Steps many journeys share, each through the window like the rest of a journey.

// On the first start's country question, taps `country` and waits for the start page with the
// nearest store (the device stands in the north).
::testing::AssertionResult StartIn(JourneyApp& app, const QString& country);

// Types `words` into the start page's search box and waits for the first page of results; answers
// the product names drawn then.
::testing::AssertionResult SearchFromStart(JourneyApp& app, const QString& words);

// The number of products the result bar shows ("117 produkter"), or -1 while it shows none.
qint64 ShownResultCount(JourneyApp& app);

// The product names of the list rows drawn now, topmost row first.
QStringList DrawnProductNames(JourneyApp& app);

// What the app keeps under `key` in its database at `databasePath` (the stored text of the value),
// read as another program would read the file; empty when nothing is stored under it.
QString StoredText(const QString& databasePath, const QString& key);

// The first item named `objectName` in `within` or below it, drawn or not; none when `within` is.
QQuickItem* FindIn(QQuickItem* within, const QString& objectName);

// The saved list's rows drawn now: each row's product name and the quantity its box shows.
QMap<QString, QString> DrawnQuantities(JourneyApp& app);

// Taps the quantity box of the saved-list row of `product`, clears it (unless told to type beside
// what it shows), types `quantity` and Return, and waits until the box shows `expected` (the
// quantity itself unless told otherwise).
enum class Typing { Replacing, Beside };
::testing::AssertionResult SetQuantity(JourneyApp& app, const QString& product, const QString& quantity,
                                       const QString& expected = {}, Typing typing = Typing::Replacing);

// On the results of a search for "organic" (searched first when `row` is 0), opens the product of
// the `row`th row, taps "Add to list", waits until the saved lists' stored text changes and goes
// back; answers the product's name in `added` when given.
::testing::AssertionResult AddFromSearch(JourneyApp& app, int row, QString* added = nullptr);

}  // namespace journeys
