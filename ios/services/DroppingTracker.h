#pragma once

#include <QCoroTask>

#include "app/shell/AnalyticsService.h"
#include "app/shell/LogService.h"

namespace brevinkart::ios {

// Stands in for the analytics tracker when it cannot be started (its queue cannot be made):
// takes every hit and report and drops it, so the app runs without analytics.
class DroppingTracker final : public AnalyticsService, public LogService {
public:
    QCoro::Task<void> TrackPage(QString, std::optional<QMap<QString, QString>>) override { co_return; }
    void ReportError(std::exception_ptr, const QString& = QString()) override {}
    void TrackScreen(const QString&) override {}
    void TrackEvent(AnalyticsEventCategory, const QString&, const QString&, std::optional<qint64>) override {}
    void TrackTiming(const QString&, qint64, const QString&, const QString&) override {}
};

}  // namespace brevinkart::ios
