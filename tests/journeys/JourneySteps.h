#pragma once

#include <gtest/gtest.h>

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

}  // namespace journeys
