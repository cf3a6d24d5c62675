/*
 * Takes an incoming link, reports it to analytics if that service can be resolved, and passes the
 * identifier of a shared-list link to the caller's opener. Parse tells apart three cases that Open
 * relies on: no shared list, a shared list without a valid identifier, and one with it. Open
 * answers true only when the opener does; a std::exception on the way is logged and turned into
 * false.
 */
#include "ios/DeepLinks.h"

#include <QLoggingCategory>
#include <QMap>

#include "app/shell/AnalyticsService.h"
#include "core/services/ProductListService.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"

namespace brevinkart::ios {

namespace {
Q_LOGGING_CATEGORY(lcLinks, "brevinkart.ios.deeplinks")
}

DeepLinks::Request DeepLinks::Parse(const QUrl& link) {
    Request request;
    if (!link.isValid()) return request;
    // The marker counts only outside the query and fragment.
    const QString address = link.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::FullyEncoded);
    if (!address.contains(SharedListMarker, Qt::CaseInsensitive)) return request;
    request.IsSharedList = true;
    // The last segment of the parsed path; a trailing '/' leaves it empty.
    const QString path = link.path(QUrl::FullyDecoded);
    // "/x/abc" gives "abc"; without a '/' lastIndexOf answers -1 and the whole path is taken.
    const QString identifier = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (ProductListService::IsShareId(identifier)) request.Identifier = identifier;
    return request;
}

// Drops the query, fragment and user information, so they enter neither the analytics event nor
// the log lines.
QString DeepLinks::AddressForAnalytics(const QUrl& link) {
    return link.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

bool DeepLinks::Open(const QUrl& link, const SharedListOpener& openSharedList) {
    try {
        // Comes before parsing, so links the app has nothing for are reported too.
        if (auto analytics = ServiceResolver::TryResolve<AnalyticsService>()) {
            toolkit::FireAndForget(analytics->TrackPage(
                LinkEventName, QMap<QString, QString>{{LinkAddressKey, AddressForAnalytics(link)}}));
        }
        const Request request = Parse(link);
        if (!request.IsSharedList) {
            qCInfo(lcLinks) << "a link the app has nothing for:" << AddressForAnalytics(link);
            return false;
        }
        if (request.Identifier.isEmpty()) {
            qCWarning(lcLinks) << "a shared-list link without a valid identifier:" << AddressForAnalytics(link);
            return false;
        }
        // An opener that is not set gives false without being called.
        return openSharedList && openSharedList(request.Identifier);
    } catch (const std::exception& error) {
        qCWarning(lcLinks) << "the link could not be opened:" << error.what();
        if (auto analytics = ServiceResolver::TryResolve<AnalyticsService>())
            analytics->ReportError(std::current_exception(), QStringLiteral("deep link"));
        return false;
    }
}

}  // namespace brevinkart::ios
