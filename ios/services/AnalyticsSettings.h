#pragma once

#include <QString>
#include <QUrl>

namespace brevinkart::ios {

// Where the analytics tracker sends its hits and under which id. The
// environment overrides each value; else the built-in default holds.
class AnalyticsSettings {
public:
    static constexpr const char* kDefaultTrackingId = "brevinkart-app";

    // BREVINKART_ANALYTICS_ID, else kDefaultTrackingId.
    static QString AnalyticsTrackingId();
    // BREVINKART_ANALYTICS_URL (a complete http or https address), else the
    // web service's own collector: the API base address + "analytics".
    static QUrl CollectorAddress();
};

}  // namespace brevinkart::ios
