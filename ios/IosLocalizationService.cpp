#include "ios/IosLocalizationService.h"

#include <stdexcept>

#include "app/shell/StringResources.h"
#include "toolkit/text/Culture.h"

namespace brevinkart::ios {

namespace {

IosLocalizationService::DeviceLocale SystemLocale() {
    return {[] { return QLocale::system().name(); }, [] { return QLocale::system().uiLanguages(); }};
}

}  // namespace

IosLocalizationService::IosLocalizationService(std::shared_ptr<SettingsStore> settings,
                                               std::shared_ptr<CultureStateService> cultureState,
                                               std::shared_ptr<AppLog> log)
    : IosLocalizationService(std::move(settings), std::move(cultureState), std::move(log), SystemLocale()) {}

IosLocalizationService::IosLocalizationService(std::shared_ptr<SettingsStore> settings,
                                               std::shared_ptr<CultureStateService> cultureState,
                                               std::shared_ptr<AppLog> log, DeviceLocale device)
    : settings_(std::move(settings)),
      cultureState_(std::move(cultureState)),
      log_(std::move(log)),
      device_(std::move(device)) {
    if (!settings_ || !cultureState_ || !log_) throw std::invalid_argument("IosLocalizationService needs its services");
    if (!device_.Identifier || !device_.PreferredLanguages)
        throw std::invalid_argument("IosLocalizationService needs the device's locale");
}

const QMap<QString, QString>& IosLocalizationService::LanguageMap() {
    static const QMap<QString, QString> map{
        {QStringLiteral("SE"), QStringLiteral("sv-SE")}, {QStringLiteral("FI"), QStringLiteral("fi-FI")},
        {QStringLiteral("NO"), QStringLiteral("nb-NO")}, {QStringLiteral("DK"), QStringLiteral("da-DK")},
        {QStringLiteral("GB"), QStringLiteral("en-GB")},
    };
    return map;
}

void IosLocalizationService::ApplyStoredOrDeviceCulture() {
    if (settings_->Exists(LanguageSettingKey)) {
        const TextValue stored = settings_->GetValue(LanguageSettingKey, TextValue());
        SetCulture(toolkit::CultureFromName(stored.Value));
        return;
    }
    QString identifier = device_.Identifier();
    if (identifier.isEmpty()) identifier = device_.PreferredLanguages().value(0);
    const QString key = identifier.mid(identifier.lastIndexOf(QLatin1Char('_')) + 1);
    const auto mapped = LanguageMap().constFind(key);
    if (mapped != LanguageMap().constEnd()) {
        SetCulture(toolkit::CultureFromName(*mapped));
        return;
    }
    log_->Log(6, LogTag, key);
    SetCulture(toolkit::CultureFromName(DefaultCultureName));
    cultureState_->SetFallbackUsed(true);
}

bool IosLocalizationService::SetLanguage(const TextValue& language) {
    // Checked first: a name that is no culture must not be stored, or every later start fails.
    const QLocale culture = toolkit::CultureFromName(language.Value);
    settings_->SetValue(LanguageSettingKey, language);
    SetCulture(culture);
    return true;
}

QLocale IosLocalizationService::GetCurrentCulture() const { return toolkit::CurrentUiCulture(); }

void IosLocalizationService::SetCulture(const QLocale& culture) {
    // The default locale is process-wide: threads started earlier see it as well as later ones.
    toolkit::SetCurrentUiCulture(culture);
    StringResources::SetCulture(culture);
    cultureState_->CultureChanged(culture);
}

QLocale IosLocalizationService::ApplyDeviceCulture() {
    ApplyStoredOrDeviceCulture();
    return GetCurrentCulture();
}

}  // namespace brevinkart::ios
