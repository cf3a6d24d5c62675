#include "ios/IosLocalizationService.h"

#include <QLoggingCategory>
#include <optional>
#include <stdexcept>

#include "app/shell/StringResources.h"
#include "toolkit/text/Culture.h"

namespace brevinkart::ios {

namespace {

Q_LOGGING_CATEGORY(lcLocalisation, "brevinkart.ios.localisation")

// The culture a stored name stands for; none for a name that is no culture (the empty one
// included: it would stand for the C locale).
std::optional<QLocale> KnownCulture(const QString& name) {
    if (name.trimmed().isEmpty()) return std::nullopt;
    try {
        return toolkit::CultureFromName(name);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

IosLocalizationService::DeviceLocale SystemLocale() {
    return {[] { return QLocale::system().name(); }, [] { return QLocale::system().uiLanguages(); }};
}

}  // namespace

IosLocalizationService::IosLocalizationService(std::shared_ptr<SettingsStore> settings,
                                               std::shared_ptr<CultureStateService> cultureState,
                                               std::shared_ptr<AppLog> log, std::shared_ptr<LocationService> location)
    : IosLocalizationService(std::move(settings), std::move(cultureState), std::move(log), SystemLocale(),
                             std::move(location)) {}

IosLocalizationService::IosLocalizationService(std::shared_ptr<SettingsStore> settings,
                                               std::shared_ptr<CultureStateService> cultureState,
                                               std::shared_ptr<AppLog> log, DeviceLocale device,
                                               std::shared_ptr<LocationService> location)
    : settings_(std::move(settings)),
      cultureState_(std::move(cultureState)),
      log_(std::move(log)),
      device_(std::move(device)),
      location_(std::move(location)) {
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
        QString name;
        try {
            name = settings_->GetValue(LanguageSettingKey, TextValue()).Value;
        } catch (const StoredValueError&) {
            // Not even a text: no culture either.
        }
        if (const std::optional<QLocale> culture = KnownCulture(name)) {
            SetCulture(*culture);
            return;
        }
        // Written by a version that did not check, or damaged: every page would fail on it. The
        // device's culture takes its place, stored so that the region stays chosen.
        qCWarning(lcLocalisation) << "The stored language" << name << "is no culture; the device's is used";
        log_->Log(6, LogTag, QStringLiteral("stored language is no culture"));
        ApplyDeviceLocale();
        settings_->SetValue(LanguageSettingKey, TextValue(toolkit::CultureName(GetCurrentCulture())));
        return;
    }
    ApplyDeviceLocale();
}

void IosLocalizationService::ApplyDeviceLocale() {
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
    // The region is the culture in force: the menu's entries, the region's texts and flags and the
    // distance unit follow the language the customer chose.
    if (location_) location_->SetRegion(culture);
    cultureState_->CultureChanged(culture);
}

QLocale IosLocalizationService::ApplyDeviceCulture() {
    ApplyStoredOrDeviceCulture();
    return GetCurrentCulture();
}

}  // namespace brevinkart::ios
