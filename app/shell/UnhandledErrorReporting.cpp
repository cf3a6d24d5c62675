/*
 * Routes failures that no caller awaits into one process-wide handler, which logs a description
 * first and then passes the same exception to analytics.
 */
#include "app/shell/UnhandledErrorReporting.h"

#include <QLoggingCategory>
#include <stdexcept>

#include "toolkit/async/FireAndForget.h"

namespace brevinkart {

namespace {

Q_LOGGING_CATEGORY(lcUnhandled, "brevinkart.app.unhandled")

}  // namespace

void InstallUnhandledErrorReporting(std::shared_ptr<AnalyticsService> analytics) {
    // Checked before the handler is set, because the lambda dereferences the pointer without
    // testing it.
    if (!analytics) throw std::invalid_argument("InstallUnhandledErrorReporting needs an analytics service");
    toolkit::SetUnhandledErrorHandler([analytics = std::move(analytics)](std::exception_ptr error) {
        qCWarning(lcUnhandled).noquote() << "Unhandled error:" << toolkit::DescribeError(error);
        analytics->ReportError(error);
    });
}

}  // namespace brevinkart
