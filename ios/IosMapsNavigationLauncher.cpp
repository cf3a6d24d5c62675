/*
 * Turns a coordinate into two links for the same point and opens the first one that a handler
 * takes. NavigateTo walks the list from Addresses in order and stops at the first success. When
 * both are refused it starts the alert coroutine and returns without waiting for an answer.
 */
#include "ios/IosMapsNavigationLauncher.h"

#include <stdexcept>

#include "ios/PlatformTexts.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/Alerts.h"

namespace brevinkart::ios {

namespace {

// Six decimals place a point within a decimetre; QString::number never uses the culture.
QString CoordinateText(double degrees) { return QString::number(degrees, 'f', 6); }

// Takes no arguments, so the coroutine holds no reference into NavigateTo, which may have returned
// by the time the alert closes.
QCoro::Task<void> ShowNoMapsAlert() {
    toolkit::ui::AlertRequest request;
    request.Kind = toolkit::ui::AlertKind::Alert;
    request.Title = CurrentPlatformTexts().MapsTitle;
    request.Message = CurrentPlatformTexts().NoMapsMessage;
    request.Cancel = CurrentPlatformTexts().Ok;
    co_await toolkit::ui::CurrentAlertPresenter().Present(std::move(request));
}

}  // namespace

IosMapsNavigationLauncher::IosMapsNavigationLauncher(std::shared_ptr<const SchemeHandlers> handlers)
    : handlers_(std::move(handlers)) {
    if (!handlers_) throw std::invalid_argument("IosMapsNavigationLauncher needs the scheme handlers");
}

QList<QUrl> IosMapsNavigationLauncher::Addresses(const GeoCoordinate& destination) {
    const QString point =
        CoordinateText(destination.Latitude) + QLatin1Char(',') + CoordinateText(destination.Longitude);
    // Latitude comes first: 59.3293 and 18.0686 give "geo:59.329300,18.068600". The "%3B" is an
    // encoded ';' with nothing before it, which leaves the start of the route open.
    return {
        QUrl(QStringLiteral("geo:") + point),
        QUrl(QStringLiteral("https://www.openstreetmap.org/directions?route=%3B") + point),
    };
}

void IosMapsNavigationLauncher::NavigateTo(const GeoCoordinate& destination) {
    for (const QUrl& address : Addresses(destination))
        if (handlers_->Open(address)) return;
    toolkit::FireAndForget(ShowNoMapsAlert());
}

}  // namespace brevinkart::ios
