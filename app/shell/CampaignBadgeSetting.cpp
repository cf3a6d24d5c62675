/*
 * Combines a deployment-wide availability, fixed at construction, with a customer's switch that is
 * read from and written to the settings store on each call. The two are independent: the switch
 * can be read and stored even where the row is unavailable.
 */
#include "app/shell/CampaignBadgeSetting.h"

#include <QStringList>
#include <stdexcept>

#include "app/shell/SettingsKeys.h"

namespace brevinkart {

namespace {

bool AvailableFromEnvironment() {
    const QString value = qEnvironmentVariable(CampaignBadgeSetting::AvailabilityVariable).trimmed().toLower();
    static const QStringList offValues{QStringLiteral("0"), QStringLiteral("false"), QStringLiteral("off"),
                                       QStringLiteral("no")};
    // An unset variable reads as an empty string, which is not in the list, so it counts as on; "
    // OFF " is trimmed and lowered to "off" and counts as off.
    return !offValues.contains(value);
}

}  // namespace

CampaignBadgeSetting::CampaignBadgeSetting(std::shared_ptr<SettingsStore> settings)
    : CampaignBadgeSetting(std::move(settings), AvailableFromEnvironment()) {}

CampaignBadgeSetting::CampaignBadgeSetting(std::shared_ptr<SettingsStore> settings, bool switchRowAvailable)
    : settings_(std::move(settings)), switchRowAvailable_(switchRowAvailable) {
    if (!settings_) throw std::invalid_argument("CampaignBadgeSetting needs a settings store");
}

FlagValue CampaignBadgeSetting::GetSwitchValue() const {
    return settings_->GetValue(SettingsKeys::CampaignBadgeSwitchKey, FlagValue(true));
}

QCoro::Task<void> CampaignBadgeSetting::SetSwitchValueAsync(bool value) {
    // A local of the coroutine, so the value stays alive in its frame until the awaited write has
    // finished.
    const FlagValue stored(value);
    QCoro::Task<void> write = settings_->SetValueAsync(SettingsKeys::CampaignBadgeSwitchKey, stored);
    co_await std::move(write);
}

}  // namespace brevinkart
