#pragma once

#include <QLocale>

#include "core/entities/TextValue.h"

namespace brevinkart {

// Decides the culture the app runs in and applies it: number and date formats and the language
// of the string table.
class LocalizationService {
public:
    virtual ~LocalizationService() = default;

    // Applies the device's preferred culture (or the language the user chose earlier) and
    // answers it.
    virtual QLocale ApplyDeviceCulture() = 0;
    // Stores `language` (its Value is a culture name) as the language setting and switches the
    // app to that culture; answers true.
    virtual bool ChangeLanguage(const TextValue& language) = 0;
    // The culture in force; callers compare its name with culture names of regions.
    virtual QLocale CurrentCulture() const = 0;
};

}  // namespace brevinkart
