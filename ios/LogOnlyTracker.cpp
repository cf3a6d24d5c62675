/*
 * Turns each tracking call into one debug line under a shared logging category and keeps no state
 * between calls. The lines start with a fixed word such as "page" or "event" that tells the kinds
 * apart. With the category's debug output off, qCDebug does not even evaluate its arguments.
 */
#include "ios/LogOnlyTracker.h"

#include <QLoggingCategory>
#include <exception>

#include "toolkit/async/FireAndForget.h"

namespace brevinkart::ios {

namespace {
Q_LOGGING_CATEGORY(lcAnalytics, "brevinkart.ios.analytics")

}  // namespace

QCoro::Task<void> LogOnlyTracker::TrackPage(QString pageName, std::optional<QMap<QString, QString>> properties) {
    // Logs how many properties there are, not their names or values; a missing map counts as 0.
    qCDebug(lcAnalytics) << "page" << pageName << (properties ? properties->size() : 0) << "properties";
    co_return;
}

void LogOnlyTracker::ReportError(std::exception_ptr error, const QString& details) {
    qCDebug(lcAnalytics) << "error" << toolkit::DescribeError(error) << details;
}

void LogOnlyTracker::TrackScreen(const QString& screenName) { qCDebug(lcAnalytics) << "screen" << screenName; }

void LogOnlyTracker::TrackEvent(AnalyticsEventCategory category, const QString& action, const QString& label,
                                std::optional<qint64> value) {
    // Two statements, so that an event without a value prints none instead of a 0 that could be
    // taken for a real one.
    if (value) {
        qCDebug(lcAnalytics) << "event" << AnalyticsCategoryText(category) << action << label << *value;
    } else {
        qCDebug(lcAnalytics) << "event" << AnalyticsCategoryText(category) << action << label;
    }
}

void LogOnlyTracker::TrackTiming(const QString& category, qint64 milliseconds, const QString& name,
                                 const QString& label) {
    qCDebug(lcAnalytics) << "timing" << category << milliseconds << name << label;
}

}  // namespace brevinkart::ios
