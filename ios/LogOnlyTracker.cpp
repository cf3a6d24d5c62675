#include "ios/LogOnlyTracker.h"

#include <QLoggingCategory>

namespace brevinkart::ios {

namespace {
Q_LOGGING_CATEGORY(lcAnalytics, "brevinkart.ios.analytics")
}

void LogOnlyTracker::TrackEvent(int category, const QString& action, const QString& label,
                                std::optional<qint64> value) {
    if (value) {
        qCDebug(lcAnalytics) << "event" << category << action << label << *value;
    } else {
        qCDebug(lcAnalytics) << "event" << category << action << label;
    }
}

}  // namespace brevinkart::ios
