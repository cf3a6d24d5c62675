#pragma once

#include <QCoroTask>
#include <memory>

#include "core/entities/FlagValue.h"
#include "core/services/SettingsStore.h"

namespace brevinkart {

// Whether this deployment shows campaign badges on offers (and the settings page's switch row
// for them), and the customer's value of that switch.
class CampaignBadgeSetting {
public:
    // The environment variable that switches campaign badges off for a deployment: "0", "false",
    // "off" or "no" (any case) turn them off; unset or any other value leaves them on.
    static constexpr const char* AvailabilityVariable = "BREVINKART_CAMPAIGN_BADGES";

    // Availability from AvailabilityVariable, read once here. A null store is refused with
    // std::invalid_argument.
    explicit CampaignBadgeSetting(std::shared_ptr<SettingsStore> settings);
    CampaignBadgeSetting(std::shared_ptr<SettingsStore> settings, bool switchRowAvailable);

    bool IsSwitchRowAvailable() const { return switchRowAvailable_; }

    // The stored switch value under SettingsKeys::CampaignBadgeSwitchKey; on when none is stored.
    // A stored value that does not read as a flag fails with StoredValueError.
    FlagValue GetSwitchValue() const;
    QCoro::Task<void> SetSwitchValueAsync(bool value);

private:
    std::shared_ptr<SettingsStore> settings_;
    bool switchRowAvailable_;
};

}  // namespace brevinkart
