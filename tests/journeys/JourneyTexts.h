#pragma once

#include <QString>

#include "app/shell/StringResources.h"

namespace journeys {

// The app's own texts as the string table has them, for the language a journey expects on screen.
inline QString En(const char* key) {
    return brevinkart::StringResources::ResourceManager().GetString(QString::fromLatin1(key), QStringLiteral("en"));
}
inline QString Sv(const char* key) {
    return brevinkart::StringResources::ResourceManager().GetString(QString::fromLatin1(key), QStringLiteral("sv"));
}

}  // namespace journeys
