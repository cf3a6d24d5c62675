#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "app/shell/AnalyticsEventCategory.h"

namespace brevinkart {

// The analytics tracker: screen, event and timing hits. Hits are sent on their way without
// waiting for delivery, so nothing here is awaitable.
class LogService {
public:
    virtual ~LogService() = default;

    // One screen hit; sent after every page-view report.
    virtual void TrackScreen(const QString& screenName) = 0;

    // One event hit. Its category text is AnalyticsCategoryText(category); an absent value
    // leaves the hit without one (a value of 0 is sent as 0).
    virtual void TrackEvent(AnalyticsEventCategory category, const QString& action, const QString& label,
                            std::optional<qint64> value) = 0;

    // One timing hit: how many milliseconds something named `name` took.
    virtual void TrackTiming(const QString& category, qint64 milliseconds, const QString& name,
                             const QString& label) = 0;
};

}  // namespace brevinkart
