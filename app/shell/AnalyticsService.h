#pragma once

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <exception>
#include <optional>

namespace brevinkart {

// The analytics back end of the platform: page views and failure reports.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Sends one page-view report for the page named `pageName`. Absent properties and an empty
    // map are different reports: some pages report a view without any properties.
    virtual QCoro::Task<void> TrackPage(QString pageName, std::optional<QMap<QString, QString>> properties) = 0;

    // Reports one failure, with optional extra text about where it happened. A null `error` is
    // reported as it is.
    virtual void ReportError(std::exception_ptr error, const QString& details = QString()) = 0;
};

}  // namespace brevinkart
