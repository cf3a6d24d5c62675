#pragma once

#include <QLocale>
#include <QString>

namespace toolkit {

// Cultures are named the way the regions and the language setting store them:
// a language code with an optional script and region, joined by '-' ("sv-SE",
// "en-GB"); '_' is accepted as the joiner too.

// The culture of that name. The empty name gives the invariant culture. A
// name that is not a known culture throws std::invalid_argument, so a
// misspelt region is noticed instead of silently writing numbers the C way.
QLocale CultureFromName(const QString& name);

// The name of a culture as language-region ("sv-SE"); the invariant culture's
// name is empty.
QString CultureName(const QLocale& culture);

// The culture in which texts are looked up and numbers written when no culture
// is given (Format without a locale uses it). It starts as the system's.
QLocale CurrentUiCulture();
void SetCurrentUiCulture(const QLocale& culture);

}  // namespace toolkit
