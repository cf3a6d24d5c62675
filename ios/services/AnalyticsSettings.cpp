/*
 * Reads both values from the environment at each call and falls back when one is empty or
 * unusable.
 */
#include "ios/services/AnalyticsSettings.h"

#include "core/services/ApiSettings.h"

namespace brevinkart::ios {

QString AnalyticsSettings::AnalyticsTrackingId() {
    const QString id = qEnvironmentVariable("BREVINKART_ANALYTICS_ID");
    return id.isEmpty() ? QString::fromLatin1(kDefaultTrackingId) : id;
}

QUrl AnalyticsSettings::CollectorAddress() {
    const QUrl fromEnvironment(qEnvironmentVariable("BREVINKART_ANALYTICS_URL"), QUrl::StrictMode);
    const QString scheme = fromEnvironment.scheme().toLower();
    if (fromEnvironment.isValid() && !fromEnvironment.host().isEmpty() &&
        (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return fromEnvironment;
    // Relative resolution replaces what follows the last slash: a base path /v1/ gives
    // /v1/analytics, but /v1 gives /analytics.
    return ApiSettings::BaseAddress().resolved(QUrl(QStringLiteral("analytics")));
}

}  // namespace brevinkart::ios
