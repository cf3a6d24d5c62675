/*
 * Holds one constant table of texts per language and picks between them on each call, so a changed
 * default locale shows at the next call. The returned reference stays valid afterwards, but keeps
 * its language.
 */
#include "ios/PlatformTexts.h"

#include <QLocale>

namespace brevinkart::ios {

const PlatformTexts& CurrentPlatformTexts() {
    // Filled by position: a new field needs its text at the same place in both tables.
    static const PlatformTexts english{
        QStringLiteral("Copy"),
        QStringLiteral("Close"),
        QStringLiteral("OK"),
        QStringLiteral("Telephone"),
        QStringLiteral("E-mail"),
        QStringLiteral("Maps"),
        QStringLiteral("No maps application could be opened for the route."),
        QStringLiteral("No camera was found, so no code can be scanned."),
    };
    static const PlatformTexts swedish{
        QStringLiteral("Kopiera"),
        QStringLiteral("Stäng"),
        QStringLiteral("OK"),
        QStringLiteral("Telefon"),
        QStringLiteral("E-post"),
        QStringLiteral("Kartor"),
        QStringLiteral("Inget kartprogram kunde öppnas för vägbeskrivningen."),
        QStringLiteral("Ingen kamera hittades, så ingen kod kan skannas."),
    };
    return QLocale().language() == QLocale::Swedish ? swedish : english;
}

}  // namespace brevinkart::ios
