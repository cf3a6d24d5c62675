#pragma once

#include <QString>

namespace brevinkart {

// The area of the app an analytics event belongs to. The analytics tracker sends the member's
// name in lower case as the event's category (AnalyticsCategoryText), so renaming a member
// renames the category in the reports.
enum class AnalyticsEventCategory {
    Product = 0,   // product search and product views
    List = 1,      // saved product lists
    Store = 2,     // stores: directions, calls, the store list and page
    Category = 3,  // browsing the category tree
    Card = 4,      // stored cards
    Contact = 5,   // the contact operations of every screen
    Region = 6,    // choosing the region and language
};

// The category text of an event: the member's name in lower case ("product", "list", ...). A value
// outside the enumeration gives its number as text.
QString AnalyticsCategoryText(AnalyticsEventCategory category);

}  // namespace brevinkart
