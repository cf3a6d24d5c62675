#pragma once

#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/shell/AppLog.h"
#include "app/shell/CultureStateService.h"
#include "app/shell/LocalizationService.h"
#include "app/shell/SettingsKeys.h"
#include "core/entities/TextValue.h"
#include "core/services/LocationService.h"
#include "core/services/SettingsStore.h"

namespace brevinkart::ios {

// Decides the culture the app runs in and applies it everywhere: the language the customer chose
// (stored under LanguageSettingKey) wins; else the device locale's region through LanguageMap;
// else DefaultCultureName, and the culture state learns that the fallback was used.
class IosLocalizationService final : public LocalizationService {
public:
    // TextValue: the chosen culture's name ("sv-SE").
    static inline const QString LanguageSettingKey = SettingsKeys::LanguageKey;
    static inline const QString DefaultCultureName = QStringLiteral("en-GB");
    static inline const QString LogTag = QStringLiteral("Localisation");

    // The device's locale: its identifier ("sv_SE"), and the user's preferred languages for when
    // the identifier is empty. Tests give their own.
    struct DeviceLocale {
        std::function<QString()> Identifier;
        std::function<QStringList()> PreferredLanguages;
    };

    // `location`, when given, takes every culture applied as the app's region (its region texts,
    // feature flags and number format follow it).
    IosLocalizationService(std::shared_ptr<SettingsStore> settings, std::shared_ptr<CultureStateService> cultureState,
                           std::shared_ptr<AppLog> log, std::shared_ptr<LocationService> location = nullptr);
    IosLocalizationService(std::shared_ptr<SettingsStore> settings, std::shared_ptr<CultureStateService> cultureState,
                           std::shared_ptr<AppLog> log, DeviceLocale device,
                           std::shared_ptr<LocationService> location = nullptr);

    // Region of a locale identifier (the text after its last '_') to the culture the app runs in.
    static const QMap<QString, QString>& LanguageMap();

    // Applies the stored language, else the device's mapped culture, else the default one. The
    // setting is read synchronously (no event loop runs meanwhile). A stored name that is not a
    // culture is logged and replaced by the culture the device's locale gives.
    void ApplyStoredOrDeviceCulture();
    // Stores the language and applies it; true. A name that is not a culture fails with
    // std::invalid_argument before anything is stored or changed.
    bool SetLanguage(const TextValue& language);
    // The culture in force (the process's default locale).
    QLocale GetCurrentCulture() const;
    // Makes `culture` the default for every thread (numbers, dates), the string table's and the
    // app's region, then tells the culture state.
    void SetCulture(const QLocale& culture);

    // The role's names.
    QLocale ApplyDeviceCulture() override;
    bool ChangeLanguage(const TextValue& language) override { return SetLanguage(language); }
    QLocale CurrentCulture() const override { return GetCurrentCulture(); }

private:
    // The device locale's mapped culture, else the default one (and the fallback noted).
    void ApplyDeviceLocale();

    std::shared_ptr<SettingsStore> settings_;
    std::shared_ptr<CultureStateService> cultureState_;
    std::shared_ptr<AppLog> log_;
    DeviceLocale device_;
    std::shared_ptr<LocationService> location_;
};

}  // namespace brevinkart::ios
