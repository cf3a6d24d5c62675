#pragma once

#include "app/shell/AnalyticsService.h"
#include "app/shell/LogService.h"

namespace brevinkart::ios {

// Writes page views, screens, events, timings and error reports to the debug
// log (category brevinkart.ios.analytics) and sends them nowhere: the
// stand-in for the analytics tracker until the app reports to a real one.
// Error reports name the failure's type and text only.
class LogOnlyTracker final : public AnalyticsService, public LogService {
public:
    QCoro::Task<void> TrackPage(QString pageName, std::optional<QMap<QString, QString>> properties) override;
    void ReportError(std::exception_ptr error, const QString& details = QString()) override;
    void TrackScreen(const QString& screenName) override;
    void TrackEvent(AnalyticsEventCategory category, const QString& action, const QString& label,
                    std::optional<qint64> value) override;
    void TrackTiming(const QString& category, qint64 milliseconds, const QString& name, const QString& label) override;
};

}  // namespace brevinkart::ios
