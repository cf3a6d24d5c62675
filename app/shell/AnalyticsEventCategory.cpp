/*
 * Turns an event category into the text sent with analytics events. The texts are written out one
 * by one, so renaming an enumerator does not change its text until the literal here is changed
 * too.
 */
#include "app/shell/AnalyticsEventCategory.h"

namespace brevinkart {

QString AnalyticsCategoryText(AnalyticsEventCategory category) {
    switch (category) {
        case AnalyticsEventCategory::Product:
            return QStringLiteral("product");
        case AnalyticsEventCategory::List:
            return QStringLiteral("list");
        case AnalyticsEventCategory::Store:
            return QStringLiteral("store");
        case AnalyticsEventCategory::Category:
            return QStringLiteral("category");
        case AnalyticsEventCategory::Card:
            return QStringLiteral("card");
        case AnalyticsEventCategory::Contact:
            return QStringLiteral("contact");
        case AnalyticsEventCategory::Region:
            return QStringLiteral("region");
    }
    // Reached only by a value cast from outside the enumeration; 9, for example, gives "9".
    return QString::number(static_cast<int>(category));
}

}  // namespace brevinkart
