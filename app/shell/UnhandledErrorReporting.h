#pragma once

#include <memory>

#include "app/shell/AnalyticsService.h"

namespace brevinkart {

// Points the process-wide handler of failures nobody awaits (toolkit::FireAndForget, work posted
// to the UI thread) at `analytics`: each such failure is written to the log (category
// "brevinkart.app.unhandled") and reported once through ReportError, without details. The handler
// keeps `analytics` alive until another handler replaces it. A null service is refused with
// std::invalid_argument and leaves the installed handler as it was.
void InstallUnhandledErrorReporting(std::shared_ptr<AnalyticsService> analytics);

}  // namespace brevinkart
