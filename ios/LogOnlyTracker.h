#pragma once

#include "app/shell/ServiceRoles.h"

namespace brevinkart::ios {

// Writes analytics events to the debug log (category brevinkart.ios.analytics) and sends them
// nowhere: the stand-in for the analytics tracker until the app reports to a real one.
class LogOnlyTracker final : public LogServiceRole {
public:
    void TrackEvent(int category, const QString& action, const QString& label, std::optional<qint64> value) override;
};

}  // namespace brevinkart::ios
